/*
 * Builds one console line per item and picks the engine call from its severity, Debug and Info
 * sharing the plain one.
 */
#include "framework/core/LogZemble.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"

namespace Takrel {

std::string LogZemble::FormatLine(const LogItem& item) {
    return Zemble::Format("[{0}][{1}]: {2}", item.ModuleName, FormatRecordTime(item.RecordTime), item.Message);
}

void LogZemble::AppendLog(const LogItem& item) {
    std::string line = FormatLine(item);
    // The context is not passed on.
    switch (item.Severity) {
    case LogSeverity::Debug:
    case LogSeverity::Info: Zemble::Debug::Log(line); break;
    case LogSeverity::Warning: Zemble::Debug::LogWarning(line); break;
    // Error lands here, and so does a value outside the enum.
    default: Zemble::Debug::LogError(line); break;
    }
}

} // namespace Takrel
