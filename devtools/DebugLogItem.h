#pragma once
// One entry of the log console.
#include <string>

#include "platform/engine/base/DateTime.h"
#include "platform/engine/base/Debug.h"

class DebugLogItem {
public:
    DebugLogItem(Zemble::LogType type, std::string message, std::string stackTrace);

    Zemble::DateTime time;
    Zemble::LogType logType;
    std::string message;
    std::string stackTrace;
    std::string firstLine;  // message up to its first line feed
};
