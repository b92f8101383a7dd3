#pragma once
// A module logger: turns a call into a LogItem (module name, severity, time, message, context)
// and hands it to the shared destination. Obtain one per class from LogSystem::GetLogger.
//
// Forms: (message), (context, message), (format, args...), (context, format, args...), the
// format being composite ("{0}", "{1,-5}", "{0:F2}"); a format whose placeholders do not match
// the arguments raises FormatException before any appender is called. A message alone is not
// formatted, so braces in it are kept. Arguments gathered at run time go in as a FormatArg
// array (LogError(format, args) or LogList).
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/LogDestination.h"
#include "framework/core/LogSeverity.h"
#include "platform/engine/base/Format.h"

namespace Zemble {
class Object;
}

namespace Takrel {

class Logger {
public:
    Logger(LogDestination& destination, std::string moduleName)
        : destination_(destination), moduleName_(std::move(moduleName)) {}
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    const std::string& ModuleName() const { return moduleName_; }

    void Log(LogSeverity severity, std::string_view message) const { Emit(severity, nullptr, message); }
    void Log(LogSeverity severity, const Zemble::Object* context, std::string_view message) const {
        Emit(severity, context, message);
    }
    template <class A, class... R>
    void Log(LogSeverity severity, std::string_view format, const A& arg, const R&... rest) const {
        Emit(severity, nullptr, Zemble::Format(format, arg, rest...));
    }
    template <class A, class... R>
    void Log(LogSeverity severity, const Zemble::Object* context, std::string_view format, const A& arg, const R&... rest) const {
        Emit(severity, context, Zemble::Format(format, arg, rest...));
    }
    // The argument-array forms (arguments gathered at run time, e.g. from a script).
    void LogList(LogSeverity severity, std::string_view format, std::span<const Zemble::FormatArg> args) const {
        Emit(severity, nullptr, Zemble::FormatList(format, args));
    }
    void LogList(LogSeverity severity, const Zemble::Object* context, std::string_view format,
                 std::span<const Zemble::FormatArg> args) const {
        Emit(severity, context, Zemble::FormatList(format, args));
    }

#define TAKREL_LOGGER_LEVEL(Name, Severity)                                                              \
    void Name(std::string_view message) const { Emit(Severity, nullptr, message); }                      \
    void Name(const Zemble::Object* context, std::string_view message) const { Emit(Severity, context, message); } \
    template <class A, class... R>                                                                       \
    void Name(std::string_view format, const A& arg, const R&... rest) const {                          \
        Emit(Severity, nullptr, Zemble::Format(format, arg, rest...));                                  \
    }                                                                                                    \
    template <class A, class... R>                                                                       \
    void Name(const Zemble::Object* context, std::string_view format, const A& arg, const R&... rest) const { \
        Emit(Severity, context, Zemble::Format(format, arg, rest...));                                  \
    }                                                                                                    \
    void Name(std::string_view format, const std::vector<Zemble::FormatArg>& args) const {              \
        Emit(Severity, nullptr, Zemble::FormatList(format, args));                                      \
    }                                                                                                    \
    void Name(std::string_view format, std::span<const Zemble::FormatArg> args) const {                 \
        Emit(Severity, nullptr, Zemble::FormatList(format, args));                                      \
    }
    TAKREL_LOGGER_LEVEL(LogDebug, LogSeverity::Debug)
    TAKREL_LOGGER_LEVEL(LogInfo, LogSeverity::Info)
    TAKREL_LOGGER_LEVEL(LogWarning, LogSeverity::Warning)
    TAKREL_LOGGER_LEVEL(LogError, LogSeverity::Error)
#undef TAKREL_LOGGER_LEVEL

    // The error's full text (type and message) at Error.
    void LogError(const std::exception& error) const;
    void LogError(const Zemble::Object* context, const std::exception& error) const;

private:
    void Emit(LogSeverity severity, const Zemble::Object* context, std::string_view message) const;
    // A formatted message moves into the item instead of being copied.
    void Emit(LogSeverity severity, const Zemble::Object* context, std::string&& message) const;

    LogDestination& destination_;
    const std::string moduleName_;
};

} // namespace Takrel
