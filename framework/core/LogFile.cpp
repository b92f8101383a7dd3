/*
 * Collects formatted log lines in memory and writes them to a text file from a frame listener, at
 * most about once a second. AppendLog only adds to the list under a mutex, so logging does not
 * wait for the disk. The list and the write progress live in a State shared by the LogFile and its
 * listener.
 */
#include "framework/core/LogFile.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "framework/core/Scheduler.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/base/OpenFile.h"
#include "platform/engine/base/FileReplacement.h"

namespace Takrel {

// The mutex guards messageList, writtenCount and rewrite. lastWriteTime is used by Flush alone and
// filePath is set during construction, so neither is locked.
struct LogFile::State {
    std::string filePath;
    mutable std::mutex mutex;
    std::vector<std::string> messageList;
    // Lines of messageList already in the file, and whether the next write starts it afresh.
    std::size_t writtenCount = 0;
    bool rewrite = true;
    float lastWriteTime = 0.0f;

    void Flush() {
        float now = Zemble::Time::time();
        if (now < lastWriteTime + 1.0f) return;
        // Set before the write, so a failing write is tried again after a second rather than in
        // the next frame.
        lastWriteTime = now;
        std::vector<std::string> pending;
        bool fresh;
        {
            // Only the copying happens under the lock; the slow file work below runs without it,
            // and other threads can go on appending.
            std::lock_guard lock(mutex);
            fresh = rewrite;
            std::size_t from = fresh ? 0 : writtenCount;
            pending.assign(messageList.begin() + static_cast<std::ptrdiff_t>(from), messageList.end());
        }
        // A fresh start goes on even with no lines, so that an old file's content is replaced by
        // an empty one.
        if (pending.empty() && !fresh) return;
        std::string text;
        for (const std::string& line : pending) {
            text += line;
            text += '\n';
        }
        try {
            // A fresh log replaces the old one whole; later lines are added at its end.
            if (fresh) {
                Zemble::FileReplacement::WriteWhole(filePath, text);
            } else {
                Zemble::OpenFile out = Zemble::OpenFile::Open(filePath, Zemble::OpenFile::Access::Write,
                                                              Zemble::OpenFile::Create::IfMissing, true);
                out.WriteAll(text.data(), text.size());
                out.Close();
            }
        } catch (const Zemble::IOException& e) {
            throw Zemble::IOException("Could not write the log file \"" + filePath + "\": it " + e.what());
        }
        std::lock_guard lock(mutex);
        // Counts the lines copied, not the current list size, because more may have arrived during
        // the write. With 10 written and 13 listed, 3 are copied; if 2 more arrive meanwhile, the
        // count becomes 13 and those 2 go out next time. A throw above skips this, so the lines
        // remain pending.
        writtenCount = (fresh ? 0 : writtenCount) + pending.size();
        rewrite = false;
    }
};

std::string LogFile::LogFolder() {
    std::string base;
    switch (Zemble::Application::platform()) {
    case Zemble::RuntimePlatform::OSXEditor:
    case Zemble::RuntimePlatform::WindowsEditor: base = Zemble::Application::dataPath() + "/.."; break;
    case Zemble::RuntimePlatform::WindowsPlayer: base = Zemble::Application::dataPath(); break;
    case Zemble::RuntimePlatform::IPhonePlayer:
    case Zemble::RuntimePlatform::Android: base = Zemble::Application::persistentDataPath(); break;
    default:
        // An empty base would put the folder at the filesystem root ("/Log"); the persistent
        // data folder is the one this platform can write to.
        base = Zemble::Application::persistentDataPath();
        break;
    }
    // Normalising resolves the editor's "/..": a data path of "/p/Assets" gives "/p/Log", beside
    // the data folder instead of inside it.
    std::filesystem::path folder = std::filesystem::absolute(base + "/Log").lexically_normal();
    std::string text = folder.generic_string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

LogFile::LogFile(bool) : state_(std::make_shared<State>()) {
    std::string folder = LogFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error here; only a real failure to create it throws.
    if (error) throw Zemble::IOException("Could not create the log folder \"" + folder + "\": " + error.message());
    state_->filePath = folder + "/DiagnosisLog.txt";
    // The listener captures the state, not this object, so it can still flush after the LogFile
    // itself is destroyed.
    Scheduler::AddFrameListener([state = state_] { state->Flush(); });
}

// Adds no frame listener and creates no folder: appended lines stay in memory, where Lines can
// read them.
LogFile::LogFile(std::string path) : state_(std::make_shared<State>()) { state_->filePath = std::move(path); }

std::string LogFile::FormatLine(const LogItem& item) {
    return Zemble::Format("[{0}][{1}][{2}]: {3}", LogSeverityName(item.Severity), item.ModuleName,
                          FormatRecordTime(item.RecordTime), item.Message);
}

void LogFile::AppendLog(const LogItem& item) {
    // Formatted before the lock is taken, to keep the locked part short.
    std::string line = FormatLine(item);
    std::lock_guard lock(state_->mutex);
    state_->messageList.push_back(std::move(line));
}

void LogFile::ClearLog() {
    try {
        Zemble::FileReplacement::WriteWhole(state_->filePath, std::string_view());
    } catch (const Zemble::IOException& e) {
        throw Zemble::IOException("Could not write the log file \"" + state_->filePath + "\": it " + e.what());
    }
    std::lock_guard lock(state_->mutex);
    state_->writtenCount = 0;
    state_->rewrite = true;
}

const std::string& LogFile::FilePath() const { return state_->filePath; }

// Returns a copy of the lines held in memory, including those not yet written to the file.
std::vector<std::string> LogFile::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->messageList;
}

} // namespace Takrel
