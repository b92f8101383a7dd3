/*
 * Declares a component that takes the event system's select and deselect events and keeps a
 * reference to the input field beside it.
 */
#pragma once
// Hides an input field's placeholder while the field is selected.
#include "platform/engine/core/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::UI {
class InputField;
}

class UIHideInputPlaceholder : public Zemble::EventSystems::UIBehaviour,
                               public Zemble::EventSystems::ISelectHandler,
                               public Zemble::EventSystems::IDeselectHandler {
    ZEMBLE_COMPONENT(UIHideInputPlaceholder, Zemble::EventSystems::UIBehaviour)
public:
    void OnSelect(Zemble::EventSystems::BaseEventData& eventData) override;
    void OnDeselect(Zemble::EventSystems::BaseEventData& eventData) override;

protected:
    void Start() override;

private:
    void ShowPlaceholder(bool on);
    // Looked up on the same game object by Start, or by ShowPlaceholder while unset; with no input
    // field there, events do nothing.
    Zemble::Ref<Zemble::UI::InputField> field_;
};
