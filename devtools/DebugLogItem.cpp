/*
 * Builds a log entry or refills an existing one, stamping the time and caching the first line.
 */
#include "devtools/DebugLogItem.h"

// firstLine reads the member message, which must therefore stay declared before it. Without a line
// feed it takes the whole message.
DebugLogItem::DebugLogItem(Zemble::LogType type, std::string message_, std::string stackTrace_)
    : time(Zemble::DateTime::UtcNow()),
      logType(type),
      message(std::move(message_)),
      stackTrace(std::move(stackTrace_)),
      firstLine(message.substr(0, message.find('\n'))) {}

void DebugLogItem::Assign(Zemble::LogType type, const std::string& message_, const std::string& stackTrace_) {
    time = Zemble::DateTime::UtcNow();
    logType = type;
    message.assign(message_);
    stackTrace.assign(stackTrace_);
    firstLine.assign(message, 0, message.find('\n'));
}
