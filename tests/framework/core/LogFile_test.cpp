/*
 * Runs the file appender against a real temporary folder while the frame stepper moves game time
 * by hand. Log calls reach the file object through LogSystem, which gathers lines in memory, and a
 * step driven by the scheduler writes them out once a second of game time has passed. The tests
 * compare the text on disk with the gathered lines after chosen steps. They also cover the folder
 * for each platform, a write that fails, a file object that never writes and logging from several
 * threads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "framework/core/LogFile.h"
#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/Time.h"
#include "support/TestFiles.h"

using namespace Takrel;
namespace fs = std::filesystem;

namespace {

// A fresh engine whose persistent folder is a temporary one.
class LogFileTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so runs in parallel do not share
    // files. Anything left under that name is removed before the folder is made.
    void SetUp() override {
        root = fs::temp_directory_path() / ("logfile_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        Zemble::Application::SetPersistentDataPath(root.string());
        Zemble::Application::SetDataPath((root / "Data").string());
        Zemble::Debug::SetConsoleEnabled(false);
        // Lifts the limit on a single frame's time to 10 seconds, so the steps of up to one second
        // used below count in full.
        Zemble::Time::SetMaximumDeltaTime(10.0f);
        Scheduler::Instance();
    }
    // The folder is removed last, after the appenders and the scheduled steps that could still
    // write into it are gone.
    void TearDown() override {
        LogSystem::ClearAppenders();
        Scheduler::Clear();
        Zemble::Debug::SetConsoleEnabled(true);
        Zemble::Application::ResetForTests();
        fs::remove_all(root);
    }
    fs::path root;
    // As a member it is built before SetUp runs, so the engine already exists when SetUp sets its
    // paths.
    Zemble::FrameStepper frames;
};

} // namespace

TEST_F(LogFileTest, LineFormat) {
    LogItem item;
    item.ModuleName = "Scheduler";
    item.Severity = LogSeverity::Error;
    item.RecordTime = std::chrono::system_clock::now();
    // FormatLine takes the message as finished text, so {0} must come out literally and not be
    // treated as a placeholder.
    item.Message = "x {0}";
    EXPECT_TRUE(std::regex_match(LogFile::FormatLine(item),
                                 std::regex(R"(\[Error\]\[Scheduler\]\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\]: x \{0\})")))
        << LogFile::FormatLine(item);
    item.Severity = static_cast<LogSeverity>(7);
    // A severity without a name is printed as its number. Searching backwards from position 0 can
    // match just at the start, which makes this a prefix test.
    EXPECT_EQ(LogFile::FormatLine(item).rfind("[7][Scheduler][", 0), 0u);
}

TEST_F(LogFileTest, LogFolderByPlatform) {
    struct Case {
        Zemble::RuntimePlatform platform;
        fs::path expected;
    };
    const Case cases[] = {
        {Zemble::RuntimePlatform::Android, root / "Log"},
        {Zemble::RuntimePlatform::IPhonePlayer, root / "Log"},
        {Zemble::RuntimePlatform::WindowsPlayer, root / "Data" / "Log"},
        {Zemble::RuntimePlatform::WindowsEditor, root / "Log"}, // data folder + "/.."
        {Zemble::RuntimePlatform::LinuxPlayer, root / "Log"},
    };
    for (const Case& c : cases) {
        Zemble::Application::SetPlatform(c.platform);
        // Expected paths are normalised and use forward slashes, so LogFolder must resolve the
        // ".." itself: Data/../Log has to read as Log under the root. The folder follows the
        // platform set just before the call.
        EXPECT_EQ(LogFile::LogFolder(), c.expected.lexically_normal().generic_string()) << static_cast<int>(c.platform);
    }
}

TEST_F(LogFileTest, FlushesOncePerGameSecondAppendingOnlyNewLines) {
    // Chosen before the file object is built, because the path checked below depends on the
    // platform. Android puts the Log folder directly under the root.
    Zemble::Application::SetPlatform(Zemble::RuntimePlatform::Android);
    // A file left by an earlier run is replaced by the first flush.
    fs::create_directories(root / "Log");
    std::ofstream(root / "Log" / "DiagnosisLog.txt") << "old run\n";

    auto file = std::make_shared<LogFile>(true);
    EXPECT_EQ(file->FilePath(), (root / "Log" / "DiagnosisLog.txt").generic_string());
    LogSystem::AddAppender(file);
    Logger& logger = LogSystem::GetLogger("Scheduler");
    logger.LogError("first");
    logger.LogInfo("second {0}", 2);

    frames.Step(1, 0.5); // game time 0.5: too early
    EXPECT_EQ(testsupport::ReadText(file->FilePath()), "old run\n");
    frames.Step(1, 0.5); // game time 1.0: written
    std::string once = testsupport::ReadText(file->FilePath());
    // The whole file has to match: both lines in the order they were logged, and nothing left of
    // the earlier run.
    EXPECT_TRUE(std::regex_match(once, std::regex(R"(\[Error\]\[Scheduler\]\[[^\]]+\]: first\n\[Info\]\[Scheduler\]\[[^\]]+\]: second 2\n)")))
        << once;

    // The file is only appended to: tamper with what is there and see it kept.
    std::ofstream(file->FilePath(), std::ios::app) << "marker\n";
    logger.LogWarning("third");
    // Game time is now 1.5, half a second after the last flush, so "third" is still held in
    // memory. The next step reaches 2.0 and writes it.
    frames.Step(1, 0.5);
    EXPECT_EQ(testsupport::ReadText(file->FilePath()), once + "marker\n");
    frames.Step(1, 0.5);
    std::string after = testsupport::ReadText(file->FilePath());
    // The earlier text and the marker must still stand in front of the new line. A flush that
    // rewrote the file from memory would lose the marker.
    EXPECT_EQ(after.rfind(once + "marker\n[Warning][Scheduler][", 0), 0u) << after;
    EXPECT_EQ(after.back(), '\n');

    // Time scale 0: nothing is written until game time runs again.
    logger.LogInfo("paused");
    Zemble::Time::SetTimeScale(0.0f);
    // Four steps make two seconds of real time but add no game time at scale 0.
    frames.Step(4, 0.5);
    EXPECT_EQ(testsupport::ReadText(file->FilePath()), after);
    Zemble::Time::SetTimeScale(1.0f);
    frames.Step(2, 0.5);
    EXPECT_NE(testsupport::ReadText(file->FilePath()).find("paused"), std::string::npos);

    // ClearLog empties the file; the next flush writes back every kept line.
    file->ClearLog();
    EXPECT_EQ(testsupport::ReadText(file->FilePath()), "");
    frames.Step(2, 0.5);
    std::string restored = testsupport::ReadText(file->FilePath());
    std::string expected;
    for (const std::string& line : file->Lines()) expected += line + "\n";
    EXPECT_EQ(restored, expected);
    // The four lines are "first", "second 2", "third" and "paused": neither a flush nor ClearLog
    // drops lines from memory.
    EXPECT_EQ(file->Lines().size(), 4u);
}

TEST_F(LogFileTest, FailedWriteDropsTheFlushStepButLinesAreKept) {
    Zemble::Application::SetPlatform(Zemble::RuntimePlatform::Android);
    std::vector<std::string> errors;
    // The listener writes into the local vector by reference, so it has to be removed before that
    // vector goes away.
    int handle = Zemble::Debug::AddListener([&](Zemble::LogType type, const std::string& message, const std::string&) {
        if (type == Zemble::LogType::Error) errors.push_back(message);
    });
    auto file = std::make_shared<LogFile>(true);
    LogSystem::AddAppender(file);
    // The console appender carries the scheduler's error to the engine console, where the listener
    // picks it up. With the file appender alone the list would not be empty, and the console
    // fallback would not apply.
    LogSystem::AddAppender(std::make_shared<LogZemble>());
    // A folder where the file should be makes every write fail.
    fs::create_directories(file->FilePath());
    // Counted after the file object is built, so its flush step is included and the failure shows
    // as one listener fewer.
    std::size_t before = Scheduler::FrameListenerCount();
    LogSystem::GetLogger("Net").LogInfo("kept");
    // Two steps of 0.6 make 1.2 seconds, so the second step passes the one-second mark and tries
    // to write.
    frames.Step(2, 0.6);
    // Done ahead of the assertions, so a failing ASSERT cannot return with the listener still
    // registered.
    Zemble::Debug::RemoveListener(handle);
    EXPECT_EQ(Scheduler::FrameListenerCount(), before - 1);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("[Scheduler]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("IOException"), std::string::npos) << errors[0];
    // Lines still collect (the scheduler's own error line included).
    EXPECT_GE(file->Lines().size(), 2u);
}

TEST_F(LogFileTest, PathConstructorOnlyCollects) {
    std::size_t before = Scheduler::FrameListenerCount();
    LogFile file((root / "only.txt").string());
    // This constructor registers no frame step. That is why three seconds of game time below
    // create no file, though the line is kept.
    EXPECT_EQ(Scheduler::FrameListenerCount(), before);
    LogItem item;
    item.ModuleName = "M";
    item.Message = "m";
    file.AppendLog(item);
    frames.Step(3, 1.0);
    EXPECT_FALSE(fs::exists(root / "only.txt"));
    EXPECT_EQ(file.Lines().size(), 1u);
}

TEST_F(LogFileTest, LinesFromManyThreadsAreAllKept) {
    auto file = std::make_shared<LogFile>((root / "threads.txt").string());
    LogSystem::AddAppender(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            // Each thread has a logger of its own name, so what they share is the appender, whose
            // line list must stand concurrent appends.
            Logger& logger = LogSystem::GetLogger("Worker" + std::to_string(t));
            for (int i = 0; i < 200; ++i) logger.LogInfo("line {0}", i);
        });
    for (auto& th : threads) th.join();
    // 8 threads times 200 lines make 1600. The joins above make sure that no thread is still
    // appending while the list is read.
    EXPECT_EQ(file->Lines().size(), 1600u);
}
