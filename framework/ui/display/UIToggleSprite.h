#pragma once
// UIToggleSprite (superseded by ToggleSprite): swaps the sprite of the toggle's own target
// image while the toggle is on; does nothing without a toggle.
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class UIToggleSprite : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIToggleSprite, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Sprite> toggledSprite;

    void Apply(bool isOn);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::Ref<Zemble::UI::Toggle> toggle;
    Zemble::Ref<Zemble::UI::Image> image;
    Zemble::Ref<Zemble::Sprite> origin;
    Zemble::UI::Toggle::ToggleEvent::Action listener_;
};

} // namespace Takrel
