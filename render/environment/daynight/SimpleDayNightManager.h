#pragma once
// The process-wide day-night state the simple cycle keeps: is a cycle running, is it night,
// is it between day and night. Each change raises its event; an unchanged value raises
// nothing. The pipeline reads the night flag to pick its night shadow-caster mask.
#include <functional>
#include <memory>
#include <vector>

namespace Vesk::Rendering::SimpleDayNight {

// A subscriber: compared by identity, so the one that was added is the one to remove.
using DayNightStateHandler = std::shared_ptr<const std::function<void(bool)>>;
inline DayNightStateHandler MakeDayNightStateHandler(std::function<void(bool)> fn) {
    return std::make_shared<const std::function<void(bool)>>(std::move(fn));
}

enum class DayNightStateHandlerType { Active = 0, DayNight = 1, Transition = 2 };

class SimpleDayNightManager {
public:
    // Created on first access, never destroyed.
    static SimpleDayNightManager& Instance();

    bool IsActive() const { return isActive_; }
    bool IsNight() const { return isNight_; }
    bool IsTransition() const { return isTransition_; }
    void SetIsActive(bool value) { Change(isActive_, value, activeChanged_); }
    // Also makes sure the pipeline asks this manager (a pipeline reset drops the question).
    void SetIsNight(bool value);
    void SetIsTransition(bool value) { Change(isTransition_, value, transitionChanged_); }

    // Any other type logs "Invalid handlerType" and changes nothing.
    void AddHandler(DayNightStateHandlerType type, const DayNightStateHandler& handler);
    void RemoveHandler(DayNightStateHandlerType type, const DayNightStateHandler& handler);

private:
    SimpleDayNightManager() = default;
    using Event = std::vector<DayNightStateHandler>;
    static void Change(bool& stored, bool value, const Event& event);
    Event* EventOf(DayNightStateHandlerType type);

    bool isActive_ = false;
    bool isNight_ = false;
    bool isTransition_ = false;
    Event activeChanged_, dayNightChanged_, transitionChanged_;
};

} // namespace Vesk::Rendering::SimpleDayNight
