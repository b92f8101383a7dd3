#include "framework/ui/binding/PassPointerClickEvent.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::PassPointerClickEvent)

namespace Takrel {

void PassPointerClickEvent::OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) {
    if (!PassEventDown(eventData, Zemble::EventSystems::ExecuteEvents::submitHandler)) return;
    PassEventDown(eventData, Zemble::EventSystems::ExecuteEvents::pointerClickHandler);
}

} // namespace Takrel
