/*
 * Sends log lines through Debug and watches them arrive at two events of Application, then checks
 * the folders, platform, quit and focus state kept for the whole process. The fixture records the
 * main-thread event and the threaded event in separate lists, so a test can compare who heard
 * what. The events and Debug's switches outlive a test, so TearDown has to undo what SetUp and the
 * test changed. The last test has no fixture and resets the shared state itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/base/Errors.h"

using namespace Zemble;

namespace {

struct Line {
    std::string message, stack;
    LogType type;
    bool operator==(const Line&) const = default;
};

class ApplicationLog : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        // The callbacks are kept as members because TearDown has to hand the same objects to -= to
        // take them off again.
        main_ = Application::LogCallback([this](const std::string& m, const std::string& s, LogType t) {
            mainLines.push_back({m, s, t});
        });
        threaded_ = Application::LogCallback([this](const std::string& m, const std::string& s, LogType t) {
            // This handler runs on whichever thread logs, so its list needs a lock. mainLines is
            // filled on the main thread and needs none.
            std::lock_guard lock(mutex_);
            threadedLines.push_back({m, s, t});
        });
        Application::logMessageReceived += main_;
        Application::logMessageReceivedThreaded += threaded_;
    }
    // The handlers capture this fixture, so they must be gone before it is destroyed, or a later
    // log line would call into freed memory.
    void TearDown() override {
        Application::logMessageReceived -= main_;
        Application::logMessageReceivedThreaded -= threaded_;
        Debug::SetLogEnabled(true);
        Debug::SetFilterLogType(LogType::Log);
        Debug::SetConsoleEnabled(true);
    }
    Application::LogCallback main_, threaded_;
    std::mutex mutex_;
    std::vector<Line> mainLines, threadedLines;
};

} // namespace

TEST_F(ApplicationLog, MainThreadAndThreadedNotifications) {
    Debug::Log("on main");
    Debug::LogWithStackTrace(LogType::Error, "lua failed", "stack traceback:\n\tmain.lua:3");
    std::thread worker([] { Debug::LogWarning("on worker"); });
    // After the join no other thread writes, so the lists can be read below without the lock.
    worker.join();

    const std::vector<Line> mainExpected = {{"on main", "", LogType::Log},
                                            {"lua failed", "stack traceback:\n\tmain.lua:3", LogType::Error}};
    EXPECT_EQ(mainLines, mainExpected);
    std::vector<Line> all = mainExpected;
    all.push_back({"on worker", "", LogType::Warning});
    EXPECT_EQ(threadedLines, all);
}

TEST_F(ApplicationLog, MainThreadIsTheOneThatInitialisedTheEngine) {
    EXPECT_TRUE(IsMainThread());
    bool workerIsMain = true;
    std::thread worker([&] { workerIsMain = IsMainThread(); });
    worker.join();
    EXPECT_FALSE(workerIsMain);

    // A process whose engine starts on another thread names that thread.
    std::thread engine([&] {
        Application::SetMainThread();
        Debug::Log("from the engine thread");
    });
    engine.join();
    // Gives the role back to the test's own thread; later tests log from here and expect their
    // lines in mainLines.
    Application::SetMainThread();
    ASSERT_EQ(mainLines.size(), 1u);
    EXPECT_EQ(mainLines[0].message, "from the engine thread");
}

TEST_F(ApplicationLog, FilterAndSwitchDecideWhatIsLogged) {
    Debug::SetFilterLogType(LogType::Error);
    Debug::Log("dropped");
    Debug::LogWarning("dropped too");
    Debug::LogError("kept");
    // An exception passes the Error filter, and the context text comes before the type name and
    // message in the logged line.
    Debug::LogException(InvalidOperationException("bad state"), "[Scheduler] frame listener");
    Debug::SetLogEnabled(false);
    Debug::LogError("off");
    Debug::LogException(InvalidOperationException("off"));

    ASSERT_EQ(mainLines.size(), 2u);
    EXPECT_EQ(mainLines[0].message, "kept");
    EXPECT_EQ(mainLines[1], (Line{"[Scheduler] frame listener: InvalidOperationException: bad state", "", LogType::Exception}));
}

TEST_F(ApplicationLog, HandlerThatLogsDoesNotNotifyItself) {
    Application::LogCallback echo([](const std::string& m, const std::string&, LogType) { Debug::Log("echo " + m); });
    Application::logMessageReceived += echo;
    Debug::Log("once");
    Application::logMessageReceived -= echo;
    // The echo does not reach the fixture's handler either, so a nested line is kept from the
    // whole event and not just from the handler that logged it.
    ASSERT_EQ(mainLines.size(), 1u);
    EXPECT_EQ(mainLines[0].message, "once");
}

TEST(Application, FoldersQuitAndFocus) {
    namespace fs = std::filesystem;
    Application::ResetForTests();
    const std::string cwd = fs::current_path().generic_string();
    EXPECT_EQ(Application::persistentDataPath(), cwd + "/PersistentData");
    EXPECT_EQ(Application::streamingAssetsPath(), cwd + "/StreamingAssets");
    // A relative path is resolved against the working directory, with the dot segment and the
    // trailing slash dropped.
    Application::SetStreamingAssetsPath("game/./StreamingAssets/");
    EXPECT_EQ(Application::streamingAssetsPath(), cwd + "/game/StreamingAssets");
    Application::SetPersistentDataPath("/tmp/p");
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/p");
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), cwd + "/PersistentData");

    // Quit and focus are the engine's: the loop that polls the engine sees them.
    Engine::Reset();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit(3);
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_EQ(Application::QuitExitCode(), 3);
    Application::SetIsFocused(false);
    EXPECT_FALSE(Engine::HasFocus());
    EXPECT_FALSE(Application::isFocused());
    Engine::Reset();
    EXPECT_TRUE(Application::isFocused());

    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(static_cast<int>(Application::platform()), 11);
    Application::ResetForTests();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::QuitExitCode(), 0);
}
