/*
 * Toggles flip through Set, which clicks, submits and both public setters reach, and they join
 * their group while enabled and leave it when disabled. Turning one on in a live group calls
 * NotifyToggleOn, which calls Set on the other members in turn. Set returns at once when the value
 * is unchanged, which ends that exchange.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/core/AliveCheck.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(Toggle, ZEMBLE_FIELD_NAMED("m_IsOn", isOn_), ZEMBLE_FIELD_NAMED("m_Group", group_), ZEMBLE_FIELD(graphic))

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* value) {
    SetToggleGroup(value, true);
    PlayEffect(true);
}

// With setMemberValue false the stored group stays as it is: OnDisable passes null to leave the
// member list, and OnEnable can later rejoin the same group.
void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    if (setMemberValue) group_ = newGroup;
    // Joining comes before the notice, because NotifyToggleOn throws for a toggle that is not a
    // member.
    if (newGroup && IsActive()) newGroup->RegisterToggle(this);
    if (newGroup && isOn_ && IsActive()) newGroup->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    // Stored before the group is asked, so AnyTogglesOn sees the new value. If the only toggle on
    // is clicked off and the group forbids that, it finds none on, and the value returns to true
    // without an event.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // Without switching off, the last toggle on stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            bool changedBack = !isOn_;
            isOn_ = true;
            // The others switch off first, and their scripts may destroy this one.
            AliveCheck alive(this);
            g->NotifyToggleOn(this, sendCallback);
            if (!alive) return;
            if (changedBack) {
                PlayEffect(toggleTransition == ToggleTransition::None);
                return;
            }
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(EventSystems::PointerEventData& eventData) {
    if (eventData.button != EventSystems::PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(EventSystems::BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

} // namespace Zemble::UI
