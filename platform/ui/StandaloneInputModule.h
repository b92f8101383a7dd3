#pragma once
// StandaloneInputModule: the mouse, touches and keys of Input as UI events. Per pointer (the
// mouse buttons -1, -2, -3; touches by finger id): enter and exit as it moves, down on the
// first handler up the hierarchy, up and click (quick repeats count up clickCount) on the
// pressed object, potential drag on press, begin drag once moved past the event system's
// threshold, drag, drop on the object under the release and end drag, and scroll. The arrow
// keys move, Return submits and Escape cancels on the selected object, which also gets
// update-selected every frame.
#include <map>
#include <memory>

#include "platform/ui/BaseInputModule.h"

namespace Zemble::EventSystems {

class StandaloneInputModule : public BaseInputModule {
    ZEMBLE_COMPONENT(StandaloneInputModule, BaseInputModule)
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    void Process() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void UpdateModule() override;
    bool IsPointerOverGameObject(int pointerId) const override;

    // Moves per second while an arrow is held, after the first repeat delay.
    float inputActionsPerSecond = 10.0f;
    float repeatDelay = 0.5f;
    // Seconds between two presses that still count as one multiple click.
    float doubleClickTime = 0.3f;
    bool forceModuleActive = false;

    // The record of a pointer, if it has one.
    PointerEventData* GetLastPointerEventData(int id) const;

private:
    struct ButtonState {
        bool pressed = false;
        bool released = false;
    };

    bool GetPointerData(int id, std::shared_ptr<PointerEventData>& data, bool create);
    // The module and its event system still run (a handler may have stopped them).
    bool Live() const;
    void RemovePointerData(int id);
    void ProcessMouseEvent();
    bool ProcessTouchEvents();
    void ProcessPress(PointerEventData& pointerEvent, bool pressed, bool released, bool touch);
    void ReleasePointer(PointerEventData& pointerEvent, GameObject* currentOverGo, bool touch);
    void ProcessMove(PointerEventData& pointerEvent);
    void ProcessDrag(PointerEventData& pointerEvent);
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ClearSelection();
    void Cast(PointerEventData& data);
    static void SetPointerPress(PointerEventData& data, GameObject* go);

    // Shared: a handler may clear the records (disabling the module) while one is in use.
    std::map<int, std::shared_ptr<PointerEventData>> pointerData_;
    Vector2 lastMousePosition_;
    Vector2 mousePosition_;
    float prevActionTime_ = 0.0f;
    Vector2 lastMoveVector_;
    int consecutiveMoveCount_ = 0;
};

} // namespace Zemble::EventSystems
