#include "framework/ui/binding/PassEvent.h"

#include "platform/ui/EventSystem.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::PassEvent, ZEMBLE_FIELD(passing))

namespace Takrel {

std::vector<Zemble::EventSystems::RaycastResult>& PassEvent::Results() {
    static auto* results = new std::vector<Zemble::EventSystems::RaycastResult>(); // outlives static teardown
    return *results;
}

Zemble::GameObject* PassEvent::FindBelow(Zemble::EventSystems::PointerEventData& eventData) {
    auto& results = Results();
    results.clear();
    Zemble::EventSystems::EventSystem* system = Zemble::EventSystems::EventSystem::current();
    if (!system) return nullptr;
    system->RaycastAll(eventData, results);
    Zemble::GameObject* receiver = eventData.pointerCurrentRaycast.gameObject.get();
    for (const auto& result : results) {
        Zemble::GameObject* object = result.gameObject.get();
        if (object && object != receiver) return object;
    }
    return nullptr;
}

} // namespace Takrel
