#pragma once
// ToggleGroup: at most one of its toggles is on; without allowSwitchOff, one always is once
// any toggle joined.
#include <vector>

#include "platform/ui/UIBehaviour.h"

namespace Zemble::UI {

class Toggle;

class ToggleGroup : public EventSystems::UIBehaviour {
    ZEMBLE_COMPONENT(ToggleGroup, EventSystems::UIBehaviour)
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    // Turns the others off (raising their events when sendCallback). Throws for a toggle that
    // is not in the group.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void UnregisterToggle(Toggle* toggle);
    void RegisterToggle(Toggle* toggle);
    // Turns one toggle on when switching off is not allowed and none is, and only the first
    // when several are.
    void EnsureValidState();
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    std::vector<Toggle*> toggles() const;

    bool allowSwitchOff_ = false;

protected:
    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace Zemble::UI
