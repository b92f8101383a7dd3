#include "framework/ui/binding/PassPointerDownEvent.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::PassPointerDownEvent)

namespace Takrel {

void PassPointerDownEvent::OnPointerDown(Zemble::EventSystems::PointerEventData& eventData) {
    PassEventDown(eventData, Zemble::EventSystems::ExecuteEvents::pointerDownHandler);
}

} // namespace Takrel
