/*
 * Follows log items from a Logger through the appender list to recorders or the engine console.
 * The first tests go through LogSystem, whose appenders, loggers and switches are shared by the
 * whole process, so the fixture clears the appenders around each test. The later ones build
 * LogDestination objects of their own to look at the list itself: changes seen by other threads,
 * changes made from inside an appender, the lifetime of removed appenders and separation between
 * destinations. Small appenders record items, throw or log again to provoke these cases.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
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
    // The listener captures this object's address, so the capture has to stay where it was built.
    // It must also outlive the logging it watches.
    ConsoleCapture() {
        Zemble::Debug::SetConsoleEnabled(false);
        handle_ = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            lines.emplace_back(type, message);
        });
    }
    ~ConsoleCapture() {
        // Unregisters before the vector is destroyed, since a later message would otherwise be
        // written into a dead object.
        Zemble::Debug::RemoveListener(handle_);
        Zemble::Debug::SetConsoleEnabled(true);
    }
    std::vector<std::pair<Zemble::LogType, std::string>> lines;

private:
    int handle_;
};

// Keeps a copy of each item in arrival order. It has no lock, so a test may use it from several
// threads only if their calls cannot overlap. An item's Context is copied as a bare pointer and
// does not keep the object alive.
class Recorder : public ILogAppender {
public:
    void AppendLog(const LogItem& item) override { items.push_back(item); }
    std::vector<LogItem> items;
};

class Failing : public ILogAppender {
public:
    // Throws one of the engine's exception types, which lets the test check that the caller
    // receives that very type.
    void AppendLog(const LogItem&) override { throw Zemble::InvalidOperationException("appender broke"); }
};

// Each test starts and ends with no appenders registered.
class Logging : public ::testing::Test {
protected:
    void SetUp() override { LogSystem::ClearAppenders(); }
    void TearDown() override { LogSystem::ClearAppenders(); }
};

// A regular expression fragment for a date and time such as 2000-01-31 12:30:00, joined into
// longer patterns below.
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
    // The text arrives without module name or time. Warning and Error keep their level, while
    // Debug and Info both arrive as plain Log.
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
    // The severity is not part of this text, unlike in the log file's lines: the console learns it
    // from the log type checked above.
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
    // An exception is logged as its type name and message. The engine's type keeps its own name,
    // while std::runtime_error appears under the general name "Exception".
    logger.LogError(Zemble::ArgumentException("bad id"));
    logger.LogError(std::runtime_error("boom"));
    const Zemble::FormatArg args[] = {"a", 2.5};
    // The placeholders pick arguments by number, not by position in the text, so "{1}/{0}" with
    // "a" and 2.5 gives "2.5/a".
    logger.LogList(LogSeverity::Debug, "{1}/{0}", args);
    {
        // This engine lives just to the end of the block, and the object created in it is used as
        // the item's context.
        Zemble::FrameStepper engine;
        Zemble::GameObject* about = Zemble::GameObject::Create("About");
        logger.LogWarning(about, "{0} is {1}", "it", "late");
        ASSERT_EQ(recorder->items.size(), 6u);
        EXPECT_EQ(recorder->items[5].Context, about);
        EXPECT_EQ(recorder->items[5].Message, "it is late");
        // Drops the item that points at the object before the engine goes out of scope, so no
        // recorded item keeps that pointer. It also brings the count back to five, so the next
        // item lands at index 5.
        recorder->items.pop_back();
    }
    const std::vector<Zemble::FormatArg> gathered = {"x", 1};
    // A vector of arguments is spread over the placeholders and not taken as one single argument:
    // "x" fills {0} and 1 fills {1}.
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
    // The second registration is kept, so one logged item is recorded twice. Removing one
    // registration leaves the other: the count goes from 2 to 3, not to 4.
    LogSystem::AddAppender(recorder);
    Logger& logger = LogSystem::GetLogger("Dup");
    logger.LogInfo("one");
    EXPECT_EQ(recorder->items.size(), 2u);
    EXPECT_TRUE(LogSystem::RemoveAppender(recorder));
    logger.LogInfo("two");
    EXPECT_EQ(recorder->items.size(), 3u);
    EXPECT_TRUE(LogSystem::RemoveAppender(recorder));
    // Both registrations are gone by now, and removing an appender that is not in the list reports
    // false rather than throwing.
    EXPECT_FALSE(LogSystem::RemoveAppender(recorder));
    EXPECT_THROW(LogSystem::AddAppender(nullptr), Zemble::ArgumentNullException);
}

TEST_F(Logging, FailingAppenderStopsTheItemAndReachesTheCaller) {
    ConsoleCapture console;
    auto before = std::make_shared<Recorder>();
    auto after = std::make_shared<Recorder>();
    LogSystem::AddAppender(before);
    // Appenders are called in the order they were added. With the failing one in the middle, the
    // first recorder gets the item and the last one does not.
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
    // Names are compared with regard to case, so this creates a second logger.
    EXPECT_NE(&a, &LogSystem::GetLogger("scheduler"));
    EXPECT_EQ(a.ModuleName(), "Scheduler");

    // Sized up front with one slot per thread, so the threads write to separate elements and the
    // vector never moves its storage under them.
    std::vector<Logger*> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t, &seen] { seen[t] = &LogSystem::GetLogger("Threaded"); });
    for (auto& th : threads) th.join();
    // Threads racing to ask for a new name must all be handed the same logger.
    for (Logger* l : seen) EXPECT_EQ(l, seen[0]);
}

TEST_F(Logging, LogActSwitches) {
    // The switches outlive a single test, so this one starts from all off and puts them back to
    // off at the end.
    LogSystem::UnActAllLog();
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::LoadAsset));
    LogSystem::SetLogAct(LogActType::LoadAsset, true);
    // With these two switches on, the number 34 tested below wraps to 34 - 32 = 2 and must find
    // one of them.
    LogSystem::SetLogAct(LogActType::AsyncLoadPrefabComplete, true);
    EXPECT_TRUE(LogSystem::IsLogAct(LogActType::LoadAsset));
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::UnloadAssetBundle));
    // Bit numbers wrap at 32.
    EXPECT_TRUE(LogSystem::IsLogAct(static_cast<LogActType>(34)));
    // Switching one off clears its own bit and leaves the other switch on.
    LogSystem::SetLogAct(LogActType::LoadAsset, false);
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::LoadAsset));
    EXPECT_TRUE(LogSystem::IsLogAct(LogActType::AsyncLoadPrefabComplete));
    LogSystem::UnActAllLog();
    EXPECT_FALSE(LogSystem::IsLogAct(LogActType::AsyncLoadPrefabComplete));
}

namespace {
// Adds `extra` to its destination and logs into it again from inside AppendLog, once.
class Reentrant : public ILogAppender {
public:
    // Keeps a plain reference, so the destination has to outlive the calls made to this appender.
    Reentrant(LogDestination& destination, std::shared_ptr<ILogAppender> extra) : destination_(destination), extra_(std::move(extra)) {}
    void AppendLog(const LogItem& item) override {
        seen.push_back(item.Message);
        // Ends the recursion: by the time the inner item arrives here, extra_ has been moved away
        // and is empty.
        if (!extra_) return;
        // The move has to empty extra_ before the inner Log call. If it still held the appender,
        // the inner item would add and log again without end.
        destination_.AddAppender(std::move(extra_));
        LogItem inner;
        inner.Message = "inner";
        destination_.Log(inner);
    }
    std::vector<std::string> seen;

private:
    LogDestination& destination_;
    std::shared_ptr<ILogAppender> extra_;
};

LogItem Item(const std::string& message) {
    LogItem item;
    item.Message = message;
    return item;
}

// Reduces the recorded items to their texts, so a test can compare content and order in one step.
std::vector<std::string> Messages(const Recorder& r) {
    std::vector<std::string> out;
    for (const auto& item : r.items) out.push_back(item.Message);
    return out;
}
} // namespace

// A change of the list made on one thread reaches a thread that logged before at its next
// line, in both directions.
TEST_F(Logging, ListChangesReachThreadsThatLoggedBefore) {
    ConsoleCapture console;
    LogDestination destination;
    auto first = std::make_shared<Recorder>();
    auto second = std::make_shared<Recorder>();
    destination.AddAppender(first);
    // Runs the call on a new thread and joins it, so the item is fully handled when this returns.
    auto logOnThread = [&](const std::string& message) { std::thread([&] { destination.Log(Item(message)); }).join(); };
    // One long-lived thread that logs before and after each change.
    std::mutex m;
    std::condition_variable cv;
    std::string pending;
    bool done = false;
    std::thread worker([&] {
        for (;;) {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return !pending.empty() || done; });
            // The wait ends on a message or on done, so an empty message here means it is time to
            // leave.
            if (pending.empty()) return;
            destination.Log(Item(pending));
            // Cleared after Log has returned. The empty string is the signal that the item was
            // delivered.
            pending.clear();
            cv.notify_all();
        }
    });
    // Hands the worker one message and waits until it is logged, so the next change of the list
    // cannot overtake it. The message must not be empty, since an empty one would look finished at
    // once.
    auto onWorker = [&](const std::string& message) {
        std::unique_lock lock(m);
        pending = message;
        cv.notify_all();
        cv.wait(lock, [&] { return pending.empty(); });
    };
    onWorker("a");
    destination.AddAppender(second);
    onWorker("b");
    EXPECT_TRUE(destination.RemoveAppender(first));
    onWorker("c");
    destination.ClearAppenders();
    logOnThread("d"); // no appenders: the console, not the recorders
    {
        std::lock_guard lock(m);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        done = true;
    }
    cv.notify_all();
    worker.join();
    // "a" was logged with the first recorder alone, "b" with both, and "c" after the first was
    // removed. A worker that kept an outdated list would send "b" or "c" to the wrong recorders.
    EXPECT_EQ(Messages(*first), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Messages(*second), (std::vector<std::string>{"b", "c"}));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0].second, "d");
}

// An appender that changes the list and logs from inside AppendLog: the outer item finishes on
// the list it started with, the inner one already reaches the new appender.
TEST_F(Logging, AnAppenderMayChangeTheListAndLogWhileItIsCalled) {
    LogDestination destination;
    auto extra = std::make_shared<Recorder>();
    auto reentrant = std::make_shared<Reentrant>(destination, extra);
    auto after = std::make_shared<Recorder>();
    destination.AddAppender(reentrant);
    destination.AddAppender(after);
    destination.Log(Item("outer"));
    EXPECT_EQ(reentrant->seen, (std::vector<std::string>{"outer", "inner"}));
    // The inner item is delivered in full while the outer one is still being handled by the
    // reentrant appender, so it arrives here first.
    EXPECT_EQ(Messages(*after), (std::vector<std::string>{"inner", "outer"}));
    // "outer" is missing because this recorder joined after that item had started its round.
    EXPECT_EQ(Messages(*extra), (std::vector<std::string>{"inner"}));
    destination.Log(Item("next"));
    EXPECT_EQ(Messages(*extra), (std::vector<std::string>{"inner", "next"}));
}

// A thread that logged once and then idles does not keep a removed appender alive.
TEST_F(Logging, AnIdleThreadHoldsNoRemovedAppender) {
    LogDestination destination;
    auto appender = std::make_shared<Recorder>();
    // Watches the recorder without owning it, so it can tell when the last owner has let go.
    std::weak_ptr<Recorder> watch = appender;
    destination.AddAppender(appender);
    std::mutex m;
    std::condition_variable cv;
    bool logged = false, finish = false;
    std::thread idle([&] {
        destination.Log(Item("once"));
        std::unique_lock lock(m);
        // Set once Log has returned, so the main thread looks at the recorder when the item is
        // already there. The thread then stays alive, along with any list it may have kept for
        // itself.
        logged = true;
        cv.notify_all();
        cv.wait(lock, [&] { return finish; });
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return logged; });
    }
    EXPECT_EQ(Messages(*appender), (std::vector<std::string>{"once"}));
    EXPECT_TRUE(destination.RemoveAppender(appender));
    // Gives up the test's own reference. After the removal above, the recorder can survive only if
    // something else still holds it.
    appender.reset();
    // An ASSERT here would return before the join, and destroying a std::thread that is still
    // joinable ends the program.
    EXPECT_TRUE(watch.expired()) << "the idle thread still holds the old list";
    {
        std::lock_guard lock(m);
        finish = true;
    }
    cv.notify_all();
    idle.join();
}

// One thread logging into two destinations in turn gets each one's own list.
TEST_F(Logging, DestinationsDoNotShareAThreadsList) {
    LogDestination a, b;
    auto ra = std::make_shared<Recorder>();
    auto rb = std::make_shared<Recorder>();
    a.AddAppender(ra);
    b.AddAppender(rb);
    // The calls alternate as a1, b1, a2, b2. A list remembered per thread without regard to the
    // destination would send some of these to the wrong recorder.
    for (const char* m : {"1", "2"}) {
        a.Log(Item(std::string("a") + m));
        b.Log(Item(std::string("b") + m));
    }
    EXPECT_EQ(Messages(*ra), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Messages(*rb), (std::vector<std::string>{"b1", "b2"}));
}
