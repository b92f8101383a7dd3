#pragma once
// Collects the engine log lines a test provokes, and keeps the console quiet, while alive.
// Lines may come from any thread (network and download workers log too).
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/base/Debug.h"

namespace testsupport {

class LogCapture {
public:
    struct Line {
        Zemble::LogType type;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Messages() const;
    std::vector<std::string> Errors() const;
    // Whether a line (of any type / of `type`) contains `part`.
    bool Contains(const std::string& part) const;
    bool Contains(Zemble::LogType type, const std::string& part) const;
    // How many lines contain `part` / are of `type`.
    int Count(const std::string& part) const;
    int Count(Zemble::LogType type) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int handle_ = 0;
    bool wasEnabled_ = true;
};

} // namespace testsupport
