/*
 * Passes log lines through one filter, echoes them to the console, then hands them to the
 * registered listeners and last to a single notification hook. The logging helpers all end in
 * LogWithStackTrace, which does this work on the calling thread. Settings are process-wide
 * atomics, the listener list sits behind a mutex, and a per-thread depth counter stops
 * notification from recursing.
 */
#include "platform/engine/base/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {
// The mutex guards both the list and the handle counter; hold it for any access to either.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextHandle = 1;
};
// Built on first use, so a listener can be added during static initialisation, whatever order the
// source files start in.
Registry& registry() {
    static Registry r;
    return r;
}
std::atomic<Debug::NotificationHook> notificationHook{nullptr};
std::atomic<bool> consoleEnabled{true};
std::atomic<bool> logEnabled{true};
std::atomic<int> filterLogType{static_cast<int>(LogType::Log)};
#ifdef NDEBUG
std::atomic<bool> debugBuild{false};
#else
std::atomic<bool> debugBuild{true};
#endif
// A listener that logs while being notified would otherwise notify itself without end:
// its lines go to the console only.
thread_local int notifyDepth = 0;
} // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Debug::LogWithStackTrace(LogType type, std::string_view message, std::string_view stackTrace, const Object*) {
    if (!IsLogTypeAllowed(type)) return;
    // A string_view need not end in a null character, while "%s" needs one and listeners take a
    // std::string.
    std::string text(message);
    if (consoleEnabled.load(std::memory_order_relaxed)) {
        std::FILE* out = (type == LogType::Log) ? stdout : stderr;
        if (type == LogType::Log) std::fprintf(out, "%s\n", text.c_str());
        else std::fprintf(out, "%s: %s\n", LogTypeName(type), text.c_str());
        // The precision bounds the read, because this view may have no terminator either.
        if (!stackTrace.empty()) std::fprintf(out, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
        std::fflush(out);
    }
    if (notifyDepth > 0) return;
    ++notifyDepth;
    // Restores the depth even when a listener or the hook throws; otherwise this thread would
    // never notify again.
    struct Leave {
        ~Leave() { --notifyDepth; }
    } leave;
    std::string stack(stackTrace);
    // Copy the listeners so a listener may add or remove listeners while being called.
    std::vector<Listener> current;
    {
        // Held for the copy only: the mutex is not recursive, so a listener calling AddListener
        // under it would deadlock. In return, a listener removed after the copy can still receive
        // this line.
        std::lock_guard lock(registry().mutex);
        current.reserve(registry().listeners.size());
        for (auto& [handle, listener] : registry().listeners) current.push_back(listener);
    }
    for (auto& listener : current) listener(type, text, stack);
    // Loaded once, so the null test and the call use the same pointer even if another thread swaps
    // the hook between them.
    if (auto hook = notificationHook.load()) hook(type, text, stack);
}

void Debug::SetNotificationHook(NotificationHook hook) { notificationHook.store(hook); }

void Debug::LogMessage(LogType type, std::string_view message, const Object* context) {
    LogWithStackTrace(type, message, {}, context);
}

void Debug::Log(std::string_view message, const Object* context) { LogMessage(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { LogMessage(LogType::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { LogMessage(LogType::Error, message, context); }
void Debug::LogAssertion(std::string_view message, const Object* context) { LogMessage(LogType::Assert, message, context); }

// A failed condition is only logged; control returns to the caller.
void Debug::Assert(bool condition, std::string_view message, const Object* context) {
    if (!condition) LogAssertion(message, context);
}

std::string Debug::ExceptionText(const std::exception& error) {
    std::string name = "Exception";
    // The pointer cast gives null for foreign exceptions, so std::runtime_error("bad") becomes
    // "Exception: bad".
    if (auto* own = dynamic_cast<const Exception*>(&error)) name = own->TypeName();
    return name + ": " + error.what();
}

void Debug::LogException(const std::exception& error, const Object* context) {
    LogMessage(LogType::Exception, ExceptionText(error), context);
}

void Debug::LogException(const std::exception& error, std::string_view where, const Object* context) {
    if (where.empty()) return LogException(error, context);
    LogMessage(LogType::Exception, std::string(where) + ": " + ExceptionText(error), context);
}

int Debug::AddListener(Listener listener) {
    std::lock_guard lock(registry().mutex);
    // Handles count up from 1 and are not reused after removal, so a stale handle cannot remove a
    // later listener.
    int handle = registry().nextHandle++;
    registry().listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Debug::RemoveListener(int handle) {
    std::lock_guard lock(registry().mutex);
    auto& list = registry().listeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == handle) {
            // Erasing invalidates the iterator, so the loop must end here; an unknown handle
            // changes nothing.
            list.erase(it);
            return;
        }
    }
}

void Debug::SetConsoleEnabled(bool enabled) { consoleEnabled.store(enabled); }
bool Debug::ConsoleEnabled() { return consoleEnabled.load(); }

void Debug::SetLogEnabled(bool enabled) { logEnabled.store(enabled); }
bool Debug::LogEnabled() { return logEnabled.load(); }
void Debug::SetFilterLogType(LogType type) { filterLogType.store(static_cast<int>(type)); }
LogType Debug::FilterLogType() { return static_cast<LogType>(filterLogType.load()); }

// With the filter at Warning (2), Error 0, Assert 1 and Warning 2 pass, and Log 3 is dropped.
bool Debug::IsLogTypeAllowed(LogType type) {
    if (!logEnabled.load(std::memory_order_relaxed)) return false;
    if (type == LogType::Exception) return true;
    int filter = filterLogType.load(std::memory_order_relaxed);
    // Exception as the filter does not mean exceptions only: it lets every type through.
    if (filter == static_cast<int>(LogType::Exception)) return true;
    return static_cast<int>(type) <= filter;
}

bool Debug::isDebugBuild() { return debugBuild.load(); }
void Debug::SetDebugBuild(bool value) { debugBuild.store(value); }

} // namespace Zemble
