#pragma once
// Passes a click on its object to the element below as a submit, then as a click.
#include "framework/ui/binding/PassEvent.h"
#include "platform/ui/EventInterfaces.h"

namespace Takrel {

class PassPointerClickEvent : public PassEvent, public Zemble::EventSystems::IPointerClickHandler {
    ZEMBLE_COMPONENT(PassPointerClickEvent, PassEvent)
public:
    void OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) override;
};

} // namespace Takrel
