/*
 * Keeps one process-wide state, built on first use, behind the static methods. Each logger is
 * built with a reference to the shared destination, so an appender added later also serves loggers
 * handed out earlier. The mutex covers only the logger map; the switch bits are atomic.
 */
#include "framework/core/LogSystem.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Takrel {

namespace {
struct State {
    LogDestination destination;
    std::mutex mutex;
    std::unordered_map<std::string, std::unique_ptr<Logger>> loggers;
    std::atomic<std::uint32_t> logFlag{0};
};
// Never destroyed: classes keep references to their loggers in statics of their own.
State& state() {
    static State* s = new State();
    return *s;
}
// The mask keeps the shift below 32, beyond which it would be undefined: type 9 gives 0x200, and
// 33 would share bit 1.
std::uint32_t Bit(LogActType type) { return 1u << (static_cast<std::uint32_t>(type) & 31u); }
} // namespace

Logger& LogSystem::GetLogger(std::string_view moduleName) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::string key(moduleName);
    auto it = s.loggers.find(key);
    // No entry is removed from the map, so the returned reference stays good after the lock is
    // released.
    if (it == s.loggers.end()) it = s.loggers.emplace(key, std::make_unique<Logger>(s.destination, key)).first;
    return *it->second;
}

void LogSystem::AddAppender(std::shared_ptr<ILogAppender> appender) { state().destination.AddAppender(std::move(appender)); }
bool LogSystem::RemoveAppender(const std::shared_ptr<ILogAppender>& appender) {
    return state().destination.RemoveAppender(appender);
}
void LogSystem::ClearAppenders() { state().destination.ClearAppenders(); }
LogDestination& LogSystem::Destination() { return state().destination; }

void LogSystem::SetLogAct(LogActType type, bool on) {
    if (on) state().logFlag.fetch_or(Bit(type));
    else state().logFlag.fetch_and(~Bit(type));
}
bool LogSystem::IsLogAct(LogActType type) { return (state().logFlag.load() & Bit(type)) != 0; }
void LogSystem::UnActAllLog() { state().logFlag.store(0); }

} // namespace Takrel
