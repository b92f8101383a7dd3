/*
 * Passes the slider's value changes on to a named event, through a listener held from OnEnable to
 * OnDisable on the widget that Awake looked up.
 */
#include "framework/ui/binding/UIEventBindSlider.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventBindSlider, ZEMBLE_FIELD(eventName))

namespace Takrel {

void UIEventBindSlider::Awake() {
    RefreshEventTable();
    widget = Zemble::Ref<Zemble::UI::Slider>(GetComponent<Zemble::UI::Slider>());
}

void UIEventBindSlider::OnEnable() {
    if (Zemble::UI::Slider* target = widget.get()) target->onValueChanged.AddListener(Listener());
}

void UIEventBindSlider::OnDisable() {
    // Must build the same object and method pair that OnEnable added.
    if (Zemble::UI::Slider* target = widget.get()) target->onValueChanged.RemoveListener(Listener());
}

} // namespace Takrel
