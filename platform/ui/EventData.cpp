/*
 * Resolves the handles in event records to the event system, input module and cameras, giving null
 * when the handle names nothing.
 */
#include "platform/ui/EventData.h"

#include "platform/ui/BaseInputModule.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/EventSystem.h"

namespace Zemble::EventSystems {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const { return eventSystem_.get(); }

BaseInputModule* BaseEventData::currentInputModule() const {
    EventSystem* system = eventSystem_.get();
    return system ? system->currentInputModule() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* module = pointerCurrentRaycast.module.get();
    return module ? module->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* module = pointerPressRaycast.module.get();
    return module ? module->eventCamera() : nullptr;
}

// Needs both the caster and the object that was hit, so a stored result can become invalid when
// either is destroyed.
bool RaycastResult::isValid() const { return module.get() != nullptr && gameObject.get() != nullptr; }

} // namespace Zemble::EventSystems
