#pragma once
// BaseInputModule: turns some kind of input into events for the event system on its object.
// The event system runs the active module's Process once per frame.
#include <vector>

#include "platform/ui/EventData.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::EventSystems {

class EventSystem;

class BaseInputModule : public UIBehaviour {
    ZEMBLE_COMPONENT(BaseInputModule, UIBehaviour)
public:
    virtual void Process() = 0;
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() { return isActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    // Every frame, whether active or not.
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId) const { (void)pointerId; return false; }

    EventSystem* eventSystem() const;

    // The first result with an object (an empty result when none).
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object that both are at or below.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Sends exit to the objects the pointer left and enter to those it came to, sharing the
    // common parents (they get neither).
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> raycastResultCache_;

private:
    std::unique_ptr<AxisEventData> axisEventData_;
    std::unique_ptr<BaseEventData> baseEventData_;
};

} // namespace Zemble::EventSystems
