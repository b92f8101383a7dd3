/*
 * Keeps a graphic's colour in step with the toggle on the same object, either in one step or as a
 * fade. Awake records the graphic's own colour as the off colour, applies the current state and
 * subscribes to the toggle; OnDestroy unsubscribes. Apply either paints at once or stores the
 * fade's start, target and remaining time, which Update then counts down. A remaining time of zero
 * or less means no fade is running.
 */
#include "framework/ui/display/ToggleColor.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::ToggleColor, (Zemble::ComponentOptions().Requires<Zemble::UI::Toggle>()),
                               ZEMBLE_FIELD(graphic), ZEMBLE_FIELD(toggledColor), ZEMBLE_FIELD(transitTime),
                               ZEMBLE_FIELD(autoHide))

namespace Takrel {
namespace {
bool Transparent(const Zemble::Color& c) { return Zemble::Mathf::Approximately(c.a, 0.0f); }
} // namespace

void ToggleColor::Awake() {
    toggle = Zemble::Ref<Zemble::UI::Toggle>(GetComponent<Zemble::UI::Toggle>());
    Zemble::Debug::Assert(static_cast<bool>(toggle), "ToggleColor needs a toggle.", this);
    // The off colour has to be read before the first Apply, which may already paint the toggled
    // colour over it.
    if (Zemble::UI::Graphic* g = graphic.get()) color = g->color();
    Zemble::UI::Toggle* t = toggle.get();
    if (!t) return;
    Apply(t->isOn());
    Zemble::Ref<ToggleColor> self(this);
    listener_ = [self](bool isOn) {
        if (ToggleColor* me = self.get()) me->Apply(isOn);
    };
    t->onValueChanged.AddListener(listener_);
}

void ToggleColor::OnEnable() {
    if (Zemble::UI::Toggle* t = toggle.get()) Apply(t->isOn());
}

void ToggleColor::OnDestroy() {
    if (Zemble::UI::Toggle* t = toggle.get(); t && listener_) t->onValueChanged.RemoveListener(listener_);
}

void ToggleColor::Apply(bool isOn) {
    Zemble::UI::Graphic* g = graphic.get();
    if (!g) return;
    if (transitTime > 0.0f) {
        // The fade starts from the colour shown now, so a toggle flipped back halfway turns round
        // without a jump. The graphic is enabled at once to make the fade visible; hiding waits
        // until Update reaches the end.
        colorFrom = g->color();
        colorTo = isOn ? toggledColor : color;
        leftTime = transitTime;
        if (autoHide) g->SetEnabled(true);
        return;
    }
    if (isOn) {
        g->SetColor(toggledColor);
        if (autoHide) g->SetEnabled(true);
    } else {
        g->SetColor(color);
        if (autoHide && Transparent(color)) g->SetEnabled(false);
    }
}

void ToggleColor::Update() {
    Zemble::UI::Graphic* g = graphic.get();
    if (!g || leftTime <= 0.0f) return;
    leftTime -= Zemble::Time::deltaTime();
    if (leftTime > 0.0f) {
        // With a transitTime of 0.1 and 0.075 left, the factor is 1 - 0.75 = 0.25, a quarter of
        // the way to colorTo.
        g->SetColor(Zemble::Color::Lerp(colorFrom, colorTo, 1.0f - leftTime / transitTime));
        return;
    }
    // The last step sets the exact target, since the frame that ends the fade usually overshoots
    // the remaining time.
    g->SetColor(colorTo);
    if (autoHide && Transparent(colorTo)) g->SetEnabled(false);
}

} // namespace Takrel
