#pragma once
// The engine log: lines go to the console (stderr) and to every registered log listener,
// and on to the application's log notifications.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/base/Format.h"

namespace Zemble {

class Object;

// Numbering follows the engine's log types.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogAssertion(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& error, const Object* context = nullptr);
    // An exception with the place it was caught ("where: Type: message").
    static void LogException(const std::exception& error, std::string_view where, const Object* context = nullptr);
    static void LogMessage(LogType type, std::string_view message, const Object* context = nullptr);
    // A line with the stack trace text the notifications pass on (Lua tracebacks, for example).
    static void LogWithStackTrace(LogType type, std::string_view message, std::string_view stackTrace,
                                  const Object* context = nullptr);
    // Logs an assertion when the condition is false.
    static void Assert(bool condition, std::string_view message = "Assertion failed", const Object* context = nullptr);

    // Composite-formatted forms: Debug::LogFormat("{0} of {1}", a, b).
    template <class... A>
    static void LogFormat(std::string_view format, const A&... args) { Log(Format(format, args...)); }
    template <class... A>
    static void LogWarningFormat(std::string_view format, const A&... args) { LogWarning(Format(format, args...)); }
    template <class... A>
    static void LogErrorFormat(std::string_view format, const A&... args) { LogError(Format(format, args...)); }

    // The "Type: message" text of an exception (the engine's type name for our own errors).
    static std::string ExceptionText(const std::exception& error);

    // Listeners see every line with its type, from whichever thread logged it.
    using Listener = std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);

    // Called after the listeners for every line that passed: the application's log
    // notifications install themselves here, so this module needs nothing above it.
    using NotificationHook = void (*)(LogType type, const std::string& message, const std::string& stackTrace);
    static void SetNotificationHook(NotificationHook hook);

    // Console echo can be silenced (tests that log on purpose keep their output readable).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    // The engine logger's switch and filter. A disabled logger drops every line; otherwise
    // exceptions always pass and other lines pass when their type is at or below the filter
    // (Error 0 < Assert < Warning < Log 3): filter Log lets everything through, filter Error
    // only errors and exceptions. Dropped lines reach neither console nor notifications.
    static void SetLogEnabled(bool enabled);
    static bool LogEnabled();
    static void SetFilterLogType(LogType type);
    static LogType FilterLogType();
    static bool IsLogTypeAllowed(LogType type);

    // Whether this is a development build (default: true unless NDEBUG is defined).
    static bool isDebugBuild();
    static void SetDebugBuild(bool value);
};

} // namespace Zemble
