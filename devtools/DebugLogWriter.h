#pragma once
// Writes the console's error text to "debug_log.txt" in the persistent folder: the first
// write of a process starts the file afresh, after moving a non-empty file of an earlier run
// into "ErrorLog"; later writes append. Opening the file or its folder is only requested of
// the system (nothing is started).
#include <string>

class DebugLogWriter {
public:
    DebugLogWriter();
    void Write(const std::string& text);
    void OpenLogFile();
    void OpenFolder();
    // Copies the file into "ErrorLog" as "ErrorLog_<yyyyMMdd_hhmmss>.txt" (a taken name gets
    // "_1", "_2" ...); returns the copy's path, empty when there was nothing to copy.
    std::string ArchiveLog();

    const std::string& logPath() const { return logPath_; }

private:
    std::string logPath_;
    bool appendNext_ = false;
};
