/*
 * Keeps one shared signal per declared event name. Every access goes through EventMap, which
 * builds the map on first use, so callers need no set-up order. Binders and listeners that ask for
 * the same name get the same signal.
 */
#include "framework/ui/binding/UIEventTable.h"

#include "framework/core/LogSystem.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIEventTable, ZEMBLE_FIELD(events))

namespace Takrel {

UIEventTable::Map& UIEventTable::EventMap() {
    if (eventTable) return *eventTable;
    eventTable = std::make_unique<Map>();
    for (const std::string& name : events)
        if (!eventTable->count(name)) eventTable->emplace(name, std::make_shared<Signal>());
    // The map is now the only source; names put into events after this point are not picked up.
    events.clear();
    return *eventTable;
}

std::shared_ptr<SignalHandle> UIEventTable::ListenEvent(const std::string& eventName, SignalDelegate callback) {
    Map& map = EventMap();
    auto it = map.find(eventName);
    if (it == map.end()) {
        LogSystem::GetLogger("UIEventTable").LogWarning("{0} is trying to listen event {1}, but it does not existed.", gameObject()->name(),
                                                        eventName);
        // Callers get a handle object rather than null even when nothing was subscribed.
        return std::make_shared<SignalHandle>();
    }
    return it->second->Add(std::move(callback));
}

void UIEventTable::ClearEvent(const std::string& eventName) {
    Map& map = EventMap();
    auto it = map.find(eventName);
    if (it == map.end()) {
        LogSystem::GetLogger("UIEventTable").LogWarning("{0} is trying to clear event {1}, but it does not existed.", gameObject()->name(),
                                                        eventName);
        return;
    }
    // The signal is cleared in place and stays in the map, so holders of its pointer still share
    // it with later listeners.
    it->second->Clear();
}

void UIEventTable::ClearAllEvents() {
    for (auto& [name, signal] : EventMap()) signal->Clear();
}

std::shared_ptr<Signal> UIEventTable::GetEventSignal(const std::string& eventName) {
    if (eventName.empty()) return nullptr;
    Map& map = EventMap();
    auto it = map.find(eventName);
    return it == map.end() ? nullptr : it->second;
}

} // namespace Takrel
