#pragma once
// One log record, copied to each appender.
#include <chrono>
#include <string>

#include "framework/core/LogSeverity.h"

namespace Zemble {
class Object;
}

namespace Takrel {

struct LogItem {
    std::string ModuleName;
    LogSeverity Severity = LogSeverity::Debug;
    std::chrono::system_clock::time_point RecordTime;
    std::string Message;
    // The engine object the message is about, or null.
    const Zemble::Object* Context = nullptr;
};

// The record time as both line formats print it: local time, "yyyy-MM-dd HH:mm:ss".
std::string FormatRecordTime(std::chrono::system_clock::time_point time);

} // namespace Takrel
