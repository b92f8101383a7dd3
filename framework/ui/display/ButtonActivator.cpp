/*
 * Connects a click or a toggle turning on to Flip. Awake subscribes to one source only, the button
 * if there is one, and OnDestroy removes what was added.
 */
#include "framework/ui/display/ButtonActivator.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ButtonActivator, ZEMBLE_FIELD(objects))

namespace Takrel {

void ButtonActivator::Awake() {
    button = Zemble::Ref<Zemble::UI::Button>(GetComponent<Zemble::UI::Button>());
    toggle = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
    Zemble::Ref<ButtonActivator> self(this);
    if (Zemble::UI::Button* b = button.get()) {
        // The listener goes through a Ref and checks it on each call, instead of holding a bare
        // this.
        click_ = [self] {
            if (ButtonActivator* me = self.get()) me->Flip();
        };
        b->onClick.AddListener(click_);
    } else if (Zemble::UI::Toggle* t = toggle.get()) {
        turned_ = [self](bool isOn) {
            if (ButtonActivator* me = self.get(); me && isOn) me->Flip();
        };
        t->onValueChanged.AddListener(turned_);
    }
}

void ButtonActivator::OnDestroy() {
    if (Zemble::UI::Button* b = button.get(); b && click_) b->onClick.RemoveListener(click_);
    if (Zemble::UI::Toggle* t = toggle.get(); t && turned_) t->onValueChanged.RemoveListener(turned_);
}

void ButtonActivator::Flip() {
    // Each object is inverted separately, so one shown and one hidden object swap places.
    for (const auto& o : objects)
        if (o) o->SetActive(!o->activeSelf());
}

} // namespace Takrel
