#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"

using namespace Takrel;

namespace {

// Collects what reaches the engine console while alive, with the console echo off.
class ConsoleCapture {
public:
    ConsoleCapture() {
        Zemble::Debug::SetConsoleEnabled(false);
        handle_ = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            lines.emplace_back(type, message);
        });
    }
    ~ConsoleCapture() {
        Zemble::Debug::RemoveListener(handle_);
        Zemble::Debug::SetConsoleEnabled(true);
    }
    std::vector<std::pair<Zemble::LogType, std::string>> lines;

private:
    int handle_;
};

class Recorder : public ILogAppender {
public:
    void AppendLog(const LogItem& item) override { items.push_back(item); }
    std::vector<LogItem> items;
};

class Failing : public ILogAppender {
public:
    void AppendLog(const LogItem&) override { throw Zemble::InvalidOperationException("appender broke"); }
};

// Each test starts and ends with no appenders registered.
class Logging : public ::testing::Test {
protected:
    void SetUp() override { LogSystem::ClearAppenders(); }
    void TearDown() override { LogSystem::ClearAppenders(); }
};

const std::string kTime = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})";

} // namespace

TEST_F(Logging, WithoutAppendersTheBareMessageGoesToTheConsoleAtItsLevel) {
    ConsoleCapture console;
    Logger& logger = LogSystem::GetLogger("Scheduler");
    logger.LogWarning("x");
    logger.LogError("y");
    logger.LogDebug("z");
    logger.LogInfo("w");
    using T = Zemble::LogType;
    EXPECT_EQ(console.lines, (std::vector<std::pair<T, std::string>>{{T::Warning, "x"}, {T::Error, "y"}, {T::Log, "z"}, {T::Log, "w"}}));
}

TEST_F(Logging, ConsoleAppenderLineFormat) {
    ConsoleCapture console;
    LogSystem::AddAppender(std::make_shared<LogZemble>());
    Logger& logger = LogSystem::GetLogger("Scheduler");
    logger.LogError("x");
    logger.LogInfo("{0} stays", 1); // formatted
    logger.LogWarning("{0} stays");  // a message alone is not formatted
    ASSERT_EQ(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[0].first, Zemble::LogType::Error);
    EXPECT_TRUE(std::regex_match(console.lines[0].second, std::regex(R"(\[Scheduler\]\[)" + kTime + R"(\]: x)")))
        << console.lines[0].second;
    EXPECT_EQ(console.lines[1].first, Zemble::LogType::Log);
    EXPECT_TRUE(std::regex_match(console.lines[1].second, std::regex(R"(\[Scheduler\]\[.*\]: 1 stays)")));
    EXPECT_EQ(console.lines[2].first, Zemble::LogType::Warning);
    EXPECT_TRUE(std::regex_match(console.lines[2].second, std::regex(R"(\[Scheduler\]\[.*\]: \{0\} stays)")));
}

TEST_F(Logging, LoggerFormsBuildTheItem) {
    auto recorder = std::make_shared<Recorder>();
    LogSystem::AddAppender(recorder);
    Logger& logger = LogSystem::GetLogger("AssetManager");
    logger.Log(LogSeverity::Info, "plain");
    logger.Log(LogSeverity::Warning, "{0}:{1}", "bundle", 3);
    logger.LogError(Zemble::ArgumentException("bad id"));
    logger.LogError(std::runtime_error("boom"));
    const Zemble::FormatArg args[] = {"a", 2.5};
    logger.LogList(LogSeverity::Debug, "{1}/{0}", args);
    {
        Zemble::FrameStepper engine;
        Zemble::GameObject* about = Zemble::GameObject::Create("About");
        logger.LogWarning(about, "{0} is {1}", "it", "late");
        ASSERT_EQ(recorder->items.size(), 6u);
        EXPECT_EQ(recorder->items[5].Context, about);
        EXPECT_EQ(recorder->items[5].Message, "it is late");
        recorder->items.pop_back();
    }
    const std::vector<Zemble::FormatArg> gathered = {"x", 1};
    logger.LogError("{0}={1}", gathered);
    ASSERT_EQ(recorder->items.size(), 6u);
    EXPECT_EQ(recorder->items[5].Message, "x=1");
    EXPECT_EQ(recorder->items[5].Severity, LogSeverity::Error);
    EXPECT_EQ(recorder->items[0].ModuleName, "AssetManager");
    EXPECT_EQ(recorder->items[0].Severity, LogSeverity::Info);
    EXPECT_EQ(recorder->items[0].Message, "plain");
    EXPECT_EQ(recorder->items[0].Context, nullptr);
    EXPECT_EQ(recorder->items[1].Message, "bundle:3");
    EXPECT_EQ(recorder->items[2].Severity, LogSeverity::Error);
    EXPECT_EQ(recorder->items[2].Message, "ArgumentException: bad id");
    EXPECT_EQ(recorder->items[3].Message, "Exception: boom");
    EXPECT_EQ(recorder->items[4].Message, "2.5/a");

    // A format that does not match its arguments fails before any appender sees it.
    EXPECT_THROW(logger.LogWarning("{1}", 1), Zemble::FormatException);
    EXPECT_EQ(recorder->items.size(), 6u);
}

TEST_F(Logging, AppenderListAllowsDuplicatesAndRemovesOneAtATime) {
    auto recorder = std::make_shared<Recorder>();
    LogSystem::AddAppender(recorder);
    LogSystem::AddAppender(recorder);
    Logger& logger = LogSystem::GetLogger("Dup");
    logger.LogInfo("one");
    EXPECT_EQ(recorder->items.size(), 2u);
    EXPECT_TRUE(LogSystem::RemoveAppender(recorder));
    logger.LogInfo("two");
    EXPECT_EQ(recorder->items.size(), 3u);
    EXPECT_TRUE(LogSystem::RemoveAppender(recorder));
    EXPECT_FALSE(LogSystem::RemoveAppender(recorder));
    EXPECT_THROW(LogSystem::AddAppender(nullptr), Zemble::ArgumentNullException);
}

TEST_F(Logging, FailingAppenderStopsTheItemAndReachesTheCaller) {
    ConsoleCapture console;
    auto before = std::make_shared<Recorder>();
    auto after = std::make_shared<Recorder>();
    LogSystem::AddAppender(before);
    LogSystem::AddAppender(std::make_shared<Failing>());
    LogSystem::AddAppender(after);
    EXPECT_THROW(LogSystem::GetLogger("F").LogInfo("m"), Zemble::InvalidOperationException);
    EXPECT_EQ(before->items.size(), 1u);
    EXPECT_TRUE(after->items.empty());
    EXPECT_TRUE(console.lines.empty()); // no console fallback either
}

TEST_F(Logging, LoggersAreSharedByExactNameAcrossThreads) {
    Logger& a = LogSystem::GetLogger("Scheduler");
    EXPECT_EQ(&a, &LogSystem::GetLogger("Scheduler"));
    EXPECT_NE(&a, &LogSystem::GetLogger("scheduler"));
    EXPECT_EQ(a.ModuleName(), "Scheduler");

    std::vector<Logger*> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &seen] { seen[t] = &LogSystem::GetLogger("Threaded"); });
    for (auto& th : threads) th.join();
    for (Logger* l : seen) EXPECT_EQ(l, seen[0]);
}

TEST_F(Logging, LogActSwitches) {
    LogSystem::UnActAllLog();
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::LoadAsset));
    LogSystem::SetLogAct(LogActType::LoadAsset, true);
    LogSystem::SetLogAct(LogActType::AsyncLoadPrefabComplete, true);
    EXPECT_TRUE(LogSystem::IsLogAct(LogActType::LoadAsset));
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::UnloadAssetBundle));
    // Bit numbers wrap at 32.
    EXPECT_TRUE(LogSystem::IsLogAct(static_cast<LogActType>(34)));
    LogSystem::SetLogAct(LogActType::LoadAsset, false);
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::LoadAsset));
    EXPECT_TRUE(LogSystem::IsLogAct(LogActType::AsyncLoadPrefabComplete));
    LogSystem::UnActAllLog();
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::AsyncLoadPrefabComplete));
}
