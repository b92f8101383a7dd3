/*
 * Swaps an image between two sprites as the toggle on the same object changes. Awake remembers the
 * image's sprite, applies the current state and subscribes; OnDestroy unsubscribes.
 */
#include "framework/ui/display/ToggleSprite.h"

#include "platform/engine/base/Debug.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::ToggleSprite, ZEMBLE_FIELD(image), ZEMBLE_FIELD(toggledSprite))

namespace Takrel {

void ToggleSprite::Awake() {
    toggle = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
    Zemble::Debug::Assert(static_cast<bool>(toggle), "ToggleSprite needs a toggle.", this);
    // Must come before Apply, or a toggle that starts on would have its toggled sprite remembered
    // as the original.
    if (Zemble::UI::Image* i = image.get()) origin = Zemble::Ref<Zemble::Sprite>(i->sprite());
    Zemble::UI::Toggle* t = toggle.get();
    if (!t) return;
    Apply(t->isOn());
    Zemble::Ref<ToggleSprite> self(this);
    listener_ = [self](bool isOn) {
        if (ToggleSprite* me = self.get()) me->Apply(isOn);
    };
    t->onValueChanged.AddListener(listener_);
}

void ToggleSprite::OnDestroy() {
    if (Zemble::UI::Toggle* t = toggle.get(); t && listener_) t->onValueChanged.RemoveListener(listener_);
}

void ToggleSprite::Apply(bool isOn) {
    // An unset sprite reference hands a null sprite to the image.
    if (Zemble::UI::Image* i = image.get()) i->SetSprite(isOn ? toggledSprite.get() : origin.get());
}

} // namespace Takrel
