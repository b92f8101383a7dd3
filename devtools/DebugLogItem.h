#pragma once
// One entry of the log console. Its time is taken in UTC (cheap for every line) and shown
// as local time.
#include <string>

#include "platform/engine/base/DateTime.h"
#include "platform/engine/base/Debug.h"

class DebugLogItem {
public:
    DebugLogItem(Zemble::LogType type, std::string message, std::string stackTrace);
    // Makes this entry a new one (its strings keep their storage).
    void Assign(Zemble::LogType type, const std::string& message, const std::string& stackTrace);

    // The moment it was made; LocalTime() is what the console shows.
    Zemble::DateTime time;
    Zemble::DateTime LocalTime() const { return time.ToLocalTime(); }
    Zemble::LogType logType;
    std::string message;
    std::string stackTrace;
    std::string firstLine;  // message up to its first line feed
};
