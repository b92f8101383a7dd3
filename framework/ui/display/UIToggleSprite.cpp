#include "framework/ui/display/UIToggleSprite.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIToggleSprite, ZEMBLE_FIELD(toggledSprite))

namespace Takrel {

void UIToggleSprite::Awake() {
    Zemble::UI::Toggle* t = GetComponent<Zemble::UI::Toggle>();
    toggle = Zemble::Ref<Zemble::UI::Toggle>(t);
    if (!t) return;
    if (Zemble::UI::Graphic* target = t->targetGraphic())
        image = Zemble::Ref<Zemble::UI::Image>(target->gameObject()->GetComponent<Zemble::UI::Image>());
    if (Zemble::UI::Image* i = image.get()) origin = Zemble::Ref<Zemble::Sprite>(i->sprite());
    Apply(t->isOn());
    Zemble::Ref<UIToggleSprite> self(this);
    listener_ = [self](bool isOn) {
        if (UIToggleSprite* me = self.get()) me->Apply(isOn);
    };
    t->onValueChanged.AddListener(listener_);
}

void UIToggleSprite::OnDestroy() {
    if (Zemble::UI::Toggle* t = toggle.get(); t && listener_) t->onValueChanged.RemoveListener(listener_);
}

void UIToggleSprite::Apply(bool isOn) {
    if (Zemble::UI::Image* i = image.get()) i->SetSprite(isOn ? toggledSprite.get() : origin.get());
}

} // namespace Takrel
