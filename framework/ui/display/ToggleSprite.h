#pragma once
// ToggleSprite: shows `toggledSprite` on an image while the toggle on its object is on, and the
// image's own sprite otherwise.
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class ToggleSprite : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ToggleSprite, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::UI::Image> image;
    Zemble::Ref<Zemble::Sprite> toggledSprite;

    void Apply(bool isOn);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::Ref<Zemble::UI::Toggle> toggle;
    Zemble::Ref<Zemble::Sprite> origin;
    Zemble::UI::Toggle::ToggleEvent::Action listener_;
};

} // namespace Takrel
