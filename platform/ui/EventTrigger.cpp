#include "platform/ui/EventTrigger.h"

namespace Zemble::EventSystems {

ZEMBLE_REGISTER_COMPONENT(EventTrigger)

void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
    // Indexed: a callback may add or remove entries.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != id) continue;
        TriggerEvent callback = triggers[i].callback;
        callback.Invoke(&eventData);
    }
}

} // namespace Zemble::EventSystems
