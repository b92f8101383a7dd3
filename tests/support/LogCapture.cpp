/*
 * Gathers log lines through a listener registered with the engine's log for the lifetime of the
 * object. The listener appends under the mutex, and the queries work on a copy taken by Lines(),
 * so logging from other threads can go on while a test inspects the result.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture() {
    // The earlier console state is remembered, so a capture nested inside another leaves the
    // console off when it ends.
    wasEnabled_ = Zemble::Debug::ConsoleEnabled();
    Zemble::Debug::SetConsoleEnabled(false);
    handle_ = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
        std::lock_guard lock(mutex_);
        lines_.push_back({type, message});
    });
}

LogCapture::~LogCapture() {
    // The listener holds a pointer to this object, so it has to be removed before the members go
    // away.
    Zemble::Debug::RemoveListener(handle_);
    Zemble::Debug::SetConsoleEnabled(wasEnabled_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& line : Lines()) out.push_back(line.message);
    return out;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& line : Lines())
        if (line.type == Zemble::LogType::Error) out.push_back(line.message);
    return out;
}

bool LogCapture::Contains(const std::string& part) const { return Count(part) > 0; }

bool LogCapture::Contains(Zemble::LogType type, const std::string& part) const {
    // One named copy, because begin and end must come from the same vector.
    auto lines = Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.type == type && l.message.find(part) != std::string::npos; });
}

int LogCapture::Count(const std::string& part) const {
    auto lines = Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.message.find(part) != std::string::npos; }));
}

int LogCapture::Count(Zemble::LogType type) const {
    auto lines = Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.type == type; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace testsupport
