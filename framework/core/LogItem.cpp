/*
 * Turns a record's time into local-time text; localtime_r fills a struct owned by the call, so
 * concurrent calls share no buffer.
 */
#include "framework/core/LogItem.h"

#include <ctime>

namespace Takrel {

std::string FormatRecordTime(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace Takrel
