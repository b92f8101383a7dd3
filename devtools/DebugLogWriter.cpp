/*
 * Writes text to one log file and copies that file into an archive folder under a timestamped
 * name. appendNext_ splits the work: until a write has succeeded, Write archives a non-empty file
 * and replaces it, and afterwards it appends.
 */
#include "devtools/DebugLogWriter.h"

#include <filesystem>

#include "platform/engine/base/DateTime.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/OpenFile.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Debug.h"

namespace fs = std::filesystem;

DebugLogWriter::DebugLogWriter() : logPath_(Zemble::Application::persistentDataPath() + "/debug_log.txt") {}

void DebugLogWriter::Write(const std::string& text) {
    std::error_code ec;
    // For a missing file file_size sets ec and returns a huge value, so ec has to be tested after
    // the call, or the missing file would pass as non-empty.
    if (!appendNext_ && fs::file_size(logPath_, ec) > 0 && !ec) ArchiveLog();
    fs::create_directories(fs::path(logPath_).parent_path(), ec);
    try {
        if (appendNext_) {
            Zemble::OpenFile out =
                Zemble::OpenFile::Open(logPath_, Zemble::OpenFile::Access::Write, Zemble::OpenFile::Create::IfMissing, true);
            out.WriteAll(text.data(), text.size());
            out.Close();
        } else {
            Zemble::FileReplacement::WriteWhole(logPath_, text);
        }
    } catch (const Zemble::IOException& e) {
        Zemble::Debug::LogError("[DebugLogWriter] could not write " + logPath_ + ": it " + e.what());
        // appendNext_ keeps its value, so after a failed first write the next call again tries to
        // start a new file.
        return;
    }
    appendNext_ = true;
}

void DebugLogWriter::OpenLogFile() {
    std::error_code ec;
    if (fs::exists(logPath_, ec)) Zemble::Application::OpenURL("file://" + logPath_);
}

void DebugLogWriter::OpenFolder() { Zemble::Application::OpenURL("file://" + Zemble::Application::persistentDataPath()); }

// The log itself stays in place. A failed copy returns an empty string too, just like a missing
// file.
std::string DebugLogWriter::ArchiveLog() {
    std::error_code ec;
    if (!fs::exists(logPath_, ec)) return {};
    fs::path folder = fs::path(Zemble::Application::persistentDataPath()) / "ErrorLog";
    fs::create_directories(folder, ec);
    // The hour is on the 12-hour clock: 01:05:09 and 13:05:09 both end in "010509", and the later
    // archive of that day gets "_1".
    std::string stem = "ErrorLog_" + Zemble::DateTime::Now().ToString("yyyyMMdd_hhmmss");
    fs::path target = folder / (stem + ".txt");
    // The 12-hour clock repeats names twice a day; never overwrite an earlier archive.
    for (int n = 1; fs::exists(target, ec); ++n) target = folder / (stem + "_" + std::to_string(n) + ".txt");
    fs::copy_file(logPath_, target, ec);
    return ec ? std::string() : target.string();
}
