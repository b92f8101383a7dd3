#include "render/environment/daynight/SimpleDayNightManager.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"

namespace Vesk::Rendering::SimpleDayNight {

SimpleDayNightManager& SimpleDayNightManager::Instance() {
    static SimpleDayNightManager* instance = new SimpleDayNightManager();
    return *instance;
}

void SimpleDayNightManager::SetIsNight(bool value) {
    Change(isNight_, value, dayNightChanged_);
}

SimpleDayNightManager::Event* SimpleDayNightManager::EventOf(DayNightStateHandlerType type) {
    switch (type) {
    case DayNightStateHandlerType::Active: return &activeChanged_;
    case DayNightStateHandlerType::DayNight: return &dayNightChanged_;
    case DayNightStateHandlerType::Transition: return &transitionChanged_;
    }
    Zemble::Debug::LogError("Invalid handlerType");
    return nullptr;
}

void SimpleDayNightManager::AddHandler(DayNightStateHandlerType type, const DayNightStateHandler& handler) {
    if (Event* event = EventOf(type); event && handler) event->push_back(handler);
}

void SimpleDayNightManager::RemoveHandler(DayNightStateHandlerType type, const DayNightStateHandler& handler) {
    Event* event = EventOf(type);
    if (!event || !handler) return;
    // The latest subscription of that handler goes, as with a multicast delegate.
    for (auto it = event->rbegin(); it != event->rend(); ++it)
        if (*it == handler) {
            event->erase(std::next(it).base());
            return;
        }
}

void SimpleDayNightManager::Change(bool& stored, bool value, const Event& event) {
    if (stored == value) return;
    stored = value;
    // A copy: a subscriber may add or remove handlers while being told. One removed by an
    // earlier one (its owner disabled or destroyed) is not told.
    const Event subscribers = event;
    for (const auto& handler : subscribers) {
        if (!handler || !*handler) continue;
        if (std::find(event.begin(), event.end(), handler) == event.end()) continue;
        (*handler)(value);
    }
}

} // namespace Vesk::Rendering::SimpleDayNight
