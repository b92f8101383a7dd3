#pragma once
// The engine log: lines go to the console (stderr) and to every registered log listener.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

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
    static void LogException(const std::exception& error, const Object* context = nullptr);
    static void LogMessage(LogType type, std::string_view message, const Object* context = nullptr);

    // Listeners see every line with its type, from whichever thread logged it.
    using Listener = std::function<void(LogType type, const std::string& message, const std::string& stackTrace)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);

    // Console echo can be silenced (tests that log on purpose keep their output readable).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

} // namespace Zemble
