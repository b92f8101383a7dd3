/*
 * Sends log lines to the console and then to the registered listeners. Log, LogWarning, LogError
 * and LogException all end in LogMessage, which prints first and then calls a copy of the listener
 * list on the logging thread. The list and the handle counter share one mutex, while the console
 * switch is a separate atomic, so printing never waits for the listeners' lock.
 */
#include "platform/engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "platform/engine/Errors.h"

namespace Zemble {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextHandle = 1;
};
Registry& registry() {
    // Built on first use, so code that logs or adds a listener during static initialisation finds
    // it ready.
    static Registry r;
    return r;
}
std::atomic<bool> consoleEnabled{true};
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

void Debug::LogMessage(LogType type, std::string_view message, const Object*) {
    std::string text(message);
    if (consoleEnabled.load(std::memory_order_relaxed)) {
        std::FILE* out = (type == LogType::Log) ? stdout : stderr;
        // The temporary prefix string lives until fprintf returns, so its c_str() stays valid for
        // the call. A Warning "low" prints as "Warning: low"; a plain Log line gets no prefix.
        std::fprintf(out, "%s%s\n", type == LogType::Log ? "" : (std::string(LogTypeName(type)) + ": ").c_str(), text.c_str());
        std::fflush(out);
    }
    // Copy the listeners so a listener may add or remove listeners while being called.
    std::vector<Listener> current;
    {
        std::lock_guard lock(registry().mutex);
        current.reserve(registry().listeners.size());
        for (auto& [handle, listener] : registry().listeners) current.push_back(listener);
    }
    static const std::string noStack;
    // Runs after the lock is released: the mutex is not recursive, so a listener calling
    // AddListener under it would deadlock. The stack trace passed is always empty.
    for (auto& listener : current) listener(type, text, noStack);
}

void Debug::Log(std::string_view message, const Object* context) { LogMessage(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { LogMessage(LogType::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { LogMessage(LogType::Error, message, context); }

void Debug::LogException(const std::exception& error, const Object* context) {
    std::string name = "Exception";
    // The engine's own exceptions give their type name; others are logged as "Exception: " and
    // what().
    if (auto* own = dynamic_cast<const Exception*>(&error)) name = own->TypeName();
    LogMessage(LogType::Exception, name + ": " + error.what(), context);
}

int Debug::AddListener(Listener listener) {
    std::lock_guard lock(registry().mutex);
    // Handles count up from 1 and are not reused after removal, so an old handle cannot remove a
    // newer listener.
    int handle = registry().nextHandle++;
    registry().listeners.emplace_back(handle, std::move(listener));
    return handle;
}

// An unknown handle, or one already removed, changes nothing.
void Debug::RemoveListener(int handle) {
    std::lock_guard lock(registry().mutex);
    auto& list = registry().listeners;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == handle) {
            list.erase(it);
            return;
        }
    }
}

void Debug::SetConsoleEnabled(bool enabled) { consoleEnabled.store(enabled); }
bool Debug::ConsoleEnabled() { return consoleEnabled.load(); }

} // namespace Zemble
