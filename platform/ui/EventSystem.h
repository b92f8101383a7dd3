#pragma once
// EventSystem: the hub of the UI's input. Each frame the current event system (the first
// enabled one) lets its active input module turn Input into events; it also keeps the selected
// object and casts screen points through every enabled ray caster.
#include <vector>

#include "platform/ui/EventData.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::EventSystems {

class BaseInputModule;

class EventSystem : public UIBehaviour {
    ZEMBLE_COMPONENT(EventSystem, UIBehaviour)
public:
    ~EventSystem() override;

    static EventSystem* current();
    static void SetCurrent(EventSystem* system);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    GameObject* firstSelectedGameObject() const { return firstSelected_.get(); }
    void SetFirstSelectedGameObject(GameObject* go) { firstSelected_ = go; }
    BaseInputModule* currentInputModule() const;
    // Sends deselect to the old object and select to the new one. Refused while a selection
    // is under way (a select or deselect handler selecting again).
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return selectionGuard_; }

    // Every enabled caster's results under eventData.position, front-most first: higher
    // camera depth, caster priorities, sorting order, then depth (same root caster), nearer.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    // Whether the pointer (the mouse: -1, or a finger id) is over an object with a ray caster.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Moves needed before a press becomes a drag, in pixels.
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    // The modules on this object (called when one is enabled or disabled).
    void UpdateModules();
    bool isFocused() const { return true; }

    // The comparison RaycastAll sorts by (true: lhs in front).
    static bool RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TickModules();
    void ChangeEventModule(BaseInputModule* module);

    std::vector<Ref<BaseInputModule>> modules_;
    Ref<BaseInputModule> currentModule_;
    Ref<GameObject> selected_;
    Ref<GameObject> firstSelected_;
    bool selectionGuard_ = false;
    bool firstSelectionDone_ = false;
};

} // namespace Zemble::EventSystems
