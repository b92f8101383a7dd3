#include "devtools/DebugLogItem.h"

DebugLogItem::DebugLogItem(Zemble::LogType type, std::string message_, std::string stackTrace_)
    : time(Zemble::DateTime::Now()),
      logType(type),
      message(std::move(message_)),
      stackTrace(std::move(stackTrace_)),
      firstLine(message.substr(0, message.find('\n'))) {}
