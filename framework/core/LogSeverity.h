#pragma once
#include <cstdint>
#include <string>

namespace Takrel {

enum class LogSeverity : std::int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The value name ("Debug", "Info", "Warning", "Error"); any other value prints as its number.
std::string LogSeverityName(LogSeverity severity);

} // namespace Takrel
