#pragma once
// Toggle: an on/off control. A click or submit flips isOn; onValueChanged is raised only when
// the value changes. In a group, turning one on turns the others off; a group that does not
// allow switching off keeps one on.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Zemble::UI {

class ToggleGroup;

class Toggle : public Selectable, public EventSystems::IPointerClickHandler, public EventSystems::ISubmitHandler {
    ZEMBLE_COMPONENT(Toggle, Selectable)
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = Events::UIEvent<bool>;

    ~Toggle() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* value);

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    // Shown (alpha 1) when on, hidden (alpha 0) when off.
    Ref<Graphic> graphic;
    ToggleEvent onValueChanged;

    void OnPointerClick(EventSystems::PointerEventData& eventData) override;
    void OnSubmit(EventSystems::BaseEventData& eventData) override;

    // Serialised.
    bool isOn_ = false;
    Ref<ToggleGroup> group_;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);
    void InternalToggle();
};

} // namespace Zemble::UI
