#pragma once
// ToggleColor: tints a graphic with the toggle on its object, at once or over `transitTime`,
// and with `autoHide` hides it while its colour is fully transparent.
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class ToggleColor : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ToggleColor, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::UI::Graphic> graphic;
    Zemble::Color toggledColor{1, 1, 1, 1};
    float transitTime = 0.1f;
    bool autoHide = true;

    void Apply(bool isOn);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    Zemble::Ref<Zemble::UI::Toggle> toggle;
    Zemble::UI::Toggle::ToggleEvent::Action listener_;
    Zemble::Color color{1, 1, 1, 1};
    Zemble::Color colorFrom, colorTo;
    float leftTime = -1.0f;
};

} // namespace Takrel
