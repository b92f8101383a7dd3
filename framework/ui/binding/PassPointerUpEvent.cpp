#include "framework/ui/binding/PassPointerUpEvent.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::PassPointerUpEvent)

namespace Takrel {

void PassPointerUpEvent::OnPointerUp(Zemble::EventSystems::PointerEventData& eventData) {
    PassEventDown(eventData, Zemble::EventSystems::ExecuteEvents::pointerUpHandler);
}

} // namespace Takrel
