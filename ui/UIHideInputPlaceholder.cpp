/*
 * Turns select and deselect events into switching the placeholder's game object off and on.
 */
#include "ui/UIHideInputPlaceholder.h"

#include "platform/engine/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"

void UIHideInputPlaceholder::Start() { field_ = GetComponent<Zemble::UI::InputField>(); }

void UIHideInputPlaceholder::ShowPlaceholder(bool on) {
    // Covers a call that comes before Start has filled the reference; without it that event would
    // be lost.
    if (!field_) field_ = GetComponent<Zemble::UI::InputField>();
    if (field_ && field_->placeholder) field_->placeholder->gameObject()->SetActive(on);
}

void UIHideInputPlaceholder::OnSelect(Zemble::EventSystems::BaseEventData&) { ShowPlaceholder(false); }
void UIHideInputPlaceholder::OnDeselect(Zemble::EventSystems::BaseEventData&) { ShowPlaceholder(true); }

ZEMBLE_REGISTER_COMPONENT(UIHideInputPlaceholder)
