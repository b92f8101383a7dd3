#pragma once
// Passes a press on its object to the element below.
#include "framework/ui/binding/PassEvent.h"
#include "platform/ui/EventInterfaces.h"

namespace Takrel {

class PassPointerDownEvent : public PassEvent, public Zemble::EventSystems::IPointerDownHandler {
    ZEMBLE_COMPONENT(PassPointerDownEvent, PassEvent)
public:
    void OnPointerDown(Zemble::EventSystems::PointerEventData& eventData) override;
};

} // namespace Takrel
