/*
 * Names a severity through a switch without a default, so a value cast from outside the enum, such
 * as 7, ends as "7".
 */
#include "framework/core/LogSeverity.h"

namespace Takrel {

std::string LogSeverityName(LogSeverity severity) {
    switch (severity) {
    case LogSeverity::Debug: return "Debug";
    case LogSeverity::Info: return "Info";
    case LogSeverity::Warning: return "Warning";
    case LogSeverity::Error: return "Error";
    }
    return std::to_string(static_cast<std::int32_t>(severity));
}

} // namespace Takrel
