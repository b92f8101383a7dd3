/*
 * Listens to the engine's log for as long as a LogCapture object lives, storing each message with
 * its type under a mutex, and lets a test query or clear what was stored.
 */
#pragma once
// Collects the engine log lines a test provokes and keeps them off the console.
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        // Remembered so that the destructor restores the earlier setting, which keeps nested
        // captures from switching the console back on too soon.
        wasEnabled_ = Zemble::Debug::ConsoleEnabled();
        Zemble::Debug::SetConsoleEnabled(false);
        handle_ = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            std::lock_guard lock(mutex_);
            lines_.push_back({type, message});
        });
    }
    ~LogCapture() {
        // The listener holds this, so it must be removed before the members go.
        Zemble::Debug::RemoveListener(handle_);
        Zemble::Debug::SetConsoleEnabled(wasEnabled_);
    }

    struct Line {
        Zemble::LogType type;
        std::string text;
    };
    // Returns a copy, so Errors and Contains can loop without holding the lock.
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : Lines())
            if (line.type == Zemble::LogType::Error) errors.push_back(line.text);
        return errors;
    }
    // Matches a whole message, not a part of it.
    bool Contains(const std::string& text) const {
        for (const auto& line : Lines())
            if (line.text == text) return true;
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int handle_ = 0;
    bool wasEnabled_ = true;
};

} // namespace testing_support
