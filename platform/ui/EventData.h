#pragma once
// What the event system hands to UI handlers: the base record, and the pointer and axis
// records built on it. Object fields are handles: a handler may destroy what they name.
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/RaycastResult.h"

namespace Zemble {
class Camera;
}

namespace Zemble::EventSystems {

class BaseInputModule;
class EventSystem;

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AbstractEventData {
public:
    virtual ~AbstractEventData() = default;
    virtual void Reset() { used_ = false; }
    virtual bool used() const { return used_; }
    virtual void Use() { used_ = true; }

protected:
    bool used_ = false;
};

class BaseEventData : public AbstractEventData {
public:
    BaseEventData() = default;
    explicit BaseEventData(EventSystem* eventSystem);
    EventSystem* eventSystem() const;
    BaseInputModule* currentInputModule() const;
    Ref<GameObject> selectedObject;

private:
    Ref<EventSystem> eventSystem_;
};

class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

    using BaseEventData::BaseEventData;

    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Unscaled time of the last click (for counting quick second clicks).
    float clickTime = 0.0f;
    int clickCount = 0;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;
    // The object that took the press (the one a click goes to).
    Ref<GameObject> pointerPress;
    // The object the press landed on, handler or not.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The objects the pointer is over, outermost first as entered.
    std::vector<Ref<GameObject>> hovered;

    // The cameras of the ray casters that found the entered and the pressed objects (none for
    // overlay canvases).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

} // namespace Zemble::EventSystems
