/*
 * Holds the member list and enforces the on/off rule by switching toggles through their own
 * setters, which call back into NotifyToggleOn. Toggles register and unregister themselves as they
 * are enabled, disabled or moved to another group. Switching can run listeners that change the
 * list, so NotifyToggleOn and EnsureValidState walk copied handles and check between steps that
 * the group still exists.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/AliveCheck.h"
#include "platform/ui/Toggle.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(ToggleGroup, ZEMBLE_FIELD_NAMED("m_AllowSwitchOff", allowSwitchOff_))

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    if (!toggle || std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        throw std::invalid_argument("Toggle " + (toggle ? toggle->name() : std::string("null")) + " is not part of ToggleGroup " + name());
    // Handles, copied: each switch runs scripts, which may destroy a later member or the group.
    AliveCheck alive(this);
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& member : members) {
        if (!alive) return;
        Toggle* t = member.get();
        if (!t || t == toggle) continue;
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Handles whose toggle is gone are swept out along with the one that leaves.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; }),
                   toggles_.end());
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Listed once even if registered twice, and listed before SetIsOn below, whose call to
    // NotifyToggleOn needs it to be a member.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end()) toggles_.emplace_back(toggle);
    // In a group that must keep one on, the first toggle to join is turned on; a second one that
    // is off finds the first on and stays off.
    if (!allowSwitchOff_ && !AnyTogglesOn() && isActiveAndEnabled()) {
        toggle->SetIsOn(true);
        NotifyToggleOn(toggle);
    }
}

void ToggleGroup::EnsureValidState() {
    AliveCheck alive(this);
    std::vector<Toggle*> all = toggles();
    if (!allowSwitchOff_ && !AnyTogglesOn() && !all.empty()) {
        Ref<Toggle> front(all.front());
        front->SetIsOn(true);
        if (!alive) return;
        if (front) NotifyToggleOn(front.get());
        if (!alive) return;
    }
    // Read afresh, since the listeners run above may have switched toggles. With A, B and C on, in
    // list order, A stays on and B and C go off.
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        Ref<Toggle> first(GetFirstActiveToggle());
        const std::vector<Ref<Toggle>> others(on.begin(), on.end());
        for (const Ref<Toggle>& t : others) {
            if (!alive) return;
            if (t && t != first) t->SetIsOn(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    std::vector<Toggle*> on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Allowed for the length of the loop, otherwise Set would turn the last toggle back on.
    // Afterwards the group may have none on, even where switching off is not allowed.
    allowSwitchOff_ = true;
    for (Toggle* t : toggles()) {
        if (sendCallback) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff_ = old;
}

} // namespace Zemble::UI
