#pragma once
// The file appender: keeps "[severity][module][time]: message" lines and, when made with the
// flag constructor, writes them once per second of game time to "Log/DiagnosisLog.txt" in the
// platform's log folder. Each flush appends only the lines that are new since the last one;
// the first flush (and the first after ClearLog) writes the whole list, replacing what was
// there. A failed write drops the flush step (the scheduler logs it); lines are still kept.
//
// AppendLog may be called from any thread; the flush and ClearLog run on the main thread.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ILogAppender.h"

namespace Takrel {

class LogFile : public ILogAppender {
public:
    // The flag is accepted and has no effect. Chooses the log folder (made when missing) and
    // registers the flush step as a scheduler frame listener; it flushes until the process ends.
    explicit LogFile(bool isAutoFlush);
    // Collects lines for `path`; no flush step is registered.
    explicit LogFile(std::string path);
    explicit LogFile(const char* path) : LogFile(std::string(path)) {}

    void AppendLog(const LogItem& item) override;

    // Writes an empty file; the kept lines come back with the next flush.
    void ClearLog();

    const std::string& FilePath() const;
    // The kept lines, oldest first.
    std::vector<std::string> Lines() const;

    static std::string FormatLine(const LogItem& item);
    // The folder the flag constructor writes to, by the engine's run-time platform.
    static std::string LogFolder();

private:
    struct State;
    // Shared with the flush step, which outlives the appender.
    std::shared_ptr<State> state_;
};

} // namespace Takrel
