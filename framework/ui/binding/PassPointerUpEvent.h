#pragma once
// Passes a release on its object to the element below.
#include "framework/ui/binding/PassEvent.h"
#include "platform/ui/EventInterfaces.h"

namespace Takrel {

class PassPointerUpEvent : public PassEvent, public Zemble::EventSystems::IPointerUpHandler {
    ZEMBLE_COMPONENT(PassPointerUpEvent, PassEvent)
public:
    void OnPointerUp(Zemble::EventSystems::PointerEventData& eventData) override;
};

} // namespace Takrel
