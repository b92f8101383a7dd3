/*
 * Tests a scheduler that runs listeners every frame and then one-off tasks: posted ones, those
 * delayed to the next frame, and those whose time is up. The fixture steps the engine and
 * callbacks append letters to a shared trace, so the expected strings show the order inside a
 * frame and which frame the work fell in. Errors travel from the scheduler through the log system
 * to the engine's debug output, where the fixture collects them. Further tests cover stale
 * handles, posts from other threads, coroutines, and loss of the instance or the engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"

using Takrel::Scheduler;

namespace {

// A fresh engine with a scheduler instance; engine console lines are collected, not printed.
class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Zemble::Debug::SetConsoleEnabled(false);
        listener_ = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
            if (type == Zemble::LogType::Error) errors.push_back(message);
        });
        // This appender passes log lines on to the engine's debug output; without it the listener
        // above would never see the scheduler's errors.
        Takrel::LogSystem::AddAppender(std::make_shared<Takrel::LogZemble>());
        // The instance is made up front, so it is already there when a test steps its first frame.
        ASSERT_NE(Scheduler::Instance(), nullptr);
    }
    // Runs before the members are destroyed. The listener must be removed here, because errors is
    // declared after frames and so is gone by the time the engine is torn down.
    void TearDown() override {
        Takrel::LogSystem::ClearAppenders();
        Zemble::Debug::RemoveListener(listener_);
        Zemble::Debug::SetConsoleEnabled(true);
    }

public:
    // Runs frames and returns what each wrote to `trace`, frames joined by " | ".
    std::string Frames(int count, double delta = Zemble::FrameStepper::kDefaultDelta) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            trace.clear();
            frames.Step(1, delta);
            if (i) out += " | ";
            out += trace;
        }
        return out;
    }
    // The text is copied into the callback, but the trace is reached through this, so the callback
    // must not run after the fixture is gone.
    std::function<void()> Mark(std::string text) {
        return [this, text] { trace += text; };
    }

    Zemble::FrameStepper frames;
    std::string trace;
    std::vector<std::string> errors;

private:
    int listener_ = 0;
};

} // namespace

TEST_F(SchedulerTest, FrameOrderTable) {
    // The setup registers the work, then the given number of frames is run and their joined trace
    // must equal expected.
    struct Case {
        const char* name;
        std::function<void(SchedulerTest&)> setup;
        int frames;
        std::string expected;
    };
    using H = Scheduler::FrameListenerHandle;
    const std::vector<Case> cases = {
        {"listeners, then posted, next-frame and due delayed tasks",
         [](SchedulerTest& t) {
             // T is registered first yet comes last: tasks with a delay in seconds run after
             // posted and next-frame ones, even when the delay is zero.
             Scheduler::Delay(t.Mark("T"), 0.0f);
             Scheduler::Delay(t.Mark("D"));
             Scheduler::PostTask(t.Mark("P"));
             // The handle exists only after AddFrameListener returns, and the listener runs after
             // this setup has ended. A static lives long enough and needs no capture; a captured
             // local would dangle.
             static H l;
             l = Scheduler::AddFrameListener([&t] {
                 t.trace += "L";
                 Scheduler::RemoveFrameListener(l);
             });
         },
         2, "LPDT | "},
        {"a listener that removes itself runs once and the next still run",
         [](SchedulerTest& t) {
             static H self;
             self = Scheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 Scheduler::RemoveFrameListener(self);
                 // The pass itself must keep the node alive until the call returns, or moving on
                 // to B would read freed memory.
                 self.reset(); // its last handle goes while it runs
             });
             Scheduler::AddFrameListener(t.Mark("B"));
         },
         2, "AB | B"},
        {"a listener added behind a node not yet left runs in the same pass",
         [](SchedulerTest& t) {
             static bool added;
             // Set by a separate statement, because a static initializer runs just once per
             // process and a repeated test would start with true.
             added = false;
             Scheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 if (!added) {
                     added = true;
                     // B is still ahead when C is appended, so the pass walks on to it: A, B, C.
                     Scheduler::AddFrameListener(t.Mark("C"));
                 }
             });
             Scheduler::AddFrameListener(t.Mark("B"));
         },
         2, "ABC | ABC"},
        {"a listener added while the last one runs waits for the next frame",
         [](SchedulerTest& t) {
             static bool added;
             added = false;
             Scheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 if (!added) {
                     added = true;
                     // Nothing stands behind A when its call begins, so the pass ends with A and B
                     // first runs in the second frame.
                     Scheduler::AddFrameListener(t.Mark("B"));
                 }
             });
         },
         2, "A | AB"},
        {"a listener that removes a later one keeps it from running",
         [](SchedulerTest& t) {
             static H later;
             Scheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 // Removes the very next node, so the pass must skip B without losing C. In the
                 // second frame the handle is stale, and without the check the removal would throw
                 // and A itself would be dropped.
                 if (Scheduler::HasFrameListener(later)) Scheduler::RemoveFrameListener(later);
             });
             later = Scheduler::AddFrameListener(t.Mark("B"));
             Scheduler::AddFrameListener(t.Mark("C"));
         },
         2, "AC | AC"},
        {"a task posted or delayed by a task runs in the next frame",
         [](SchedulerTest& t) {
             // The tasks of a frame are fixed before the first one runs, so even a zero delay made
             // by a task waits for the next frame.
             Scheduler::PostTask([&t] {
                 t.trace += "P";
                 Scheduler::PostTask(t.Mark("p"));
                 Scheduler::Delay(t.Mark("d"));
                 Scheduler::Delay(t.Mark("z"), 0.0f);
             });
         },
         3, "P | pdz | "},
        {"Delay from a listener runs in the same frame, after every listener",
         [](SchedulerTest& t) {
             static int runs;
             runs = 0;
             // Listeners run before the frame's tasks are gathered, so delays made here are still
             // in time. A negative delay is due at once, just like zero.
             Scheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 if (runs++ == 0) {
                     Scheduler::Delay(t.Mark("d"));
                     Scheduler::Delay(t.Mark("z"), 0.0f);
                     Scheduler::Delay(t.Mark("n"), -1.0f);
                 }
             });
             Scheduler::AddFrameListener(t.Mark("B"));
         },
         2, "ABdzn | AB"},
        {"delays due in the same frame run in call order, not due order",
         [](SchedulerTest& t) {
             Scheduler::Delay(t.Mark("X"), 0.2f);
             Scheduler::Delay(t.Mark("Y"), 0.1f);
             // The frames end at 0.25, 0.5 and 0.75 s, so 0.6 is first reached in the third.
             Scheduler::Delay(t.Mark("W"), 0.6f);
         },
         3, "XY |  | W"}, // frames of 0.25 s: X and Y both due in the first
        {"a post from another thread while the tasks run lands in the next frame",
         [](SchedulerTest& t) {
             Scheduler::PostTask([&t] {
                 t.trace += "P";
                 // The join makes P wait for the other thread's post. If the scheduler held its
                 // lock while running tasks, neither could go on.
                 std::thread([&t] { Scheduler::PostTask(t.Mark("w")); }).join();
             });
             Scheduler::PostTask(t.Mark("Q"));
         },
         2, "PQ | w"},
        {"Clear from a listener drops everything",
         [](SchedulerTest& t) {
             Scheduler::PostTask(t.Mark("P"));
             Scheduler::Delay(t.Mark("D"));
             Scheduler::Delay(t.Mark("T"), 0.0f);
             Scheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 // Clear also removes the listener that is running and B behind it, so the second
                 // frame is empty.
                 Scheduler::Clear();
             });
             Scheduler::AddFrameListener(t.Mark("B"));
         },
         2, "A | "},
        {"Clear from a task drops the tasks behind it",
         [](SchedulerTest& t) {
             Scheduler::PostTask([&t] {
                 t.trace += "P";
                 // D is already due in this same frame, so Clear must reach the tasks being run
                 // and not only those still waiting.
                 Scheduler::Clear();
             });
             Scheduler::Delay(t.Mark("D"));
         },
         2, "P | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scheduler, and several leave listeners behind that would write into
        // the next case's trace.
        Scheduler::Clear();
        c.setup(*this);
        // The frame length is chosen by the words "call order" in the case name, so renaming that
        // case, or using those words in another, changes the timing.
        double delta = std::string(c.name).find("call order") != std::string::npos ? 0.25 : Zemble::FrameStepper::kDefaultDelta;
        EXPECT_EQ(Frames(c.frames, delta), c.expected);
        // Exceptions in callbacks are logged and not passed on, so a broken case would show up
        // here. The message is evaluated only on failure, when errors has a first entry.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    Scheduler::Clear();
}

TEST_F(SchedulerTest, FailingListenerIsDroppedOnceWithItsErrorLoggedAndTasksGoOn) {
    auto failing = Scheduler::AddFrameListener([this] {
        trace += "F";
        throw Zemble::InvalidOperationException("listener broke");
    });
    Scheduler::AddFrameListener(Mark("B"));
    // One task that throws must not stop those behind it. The type name in the log comes from the
    // engine for its own exceptions, while a standard one is reported just as "Exception".
    Scheduler::PostTask([] { throw std::runtime_error("task broke"); });
    Scheduler::PostTask(Mark("P"));
    Scheduler::PostTask(nullptr); // an empty task fails at its turn
    // F is written before its listener throws, then B and P still run; in the second frame only B
    // is left.
    EXPECT_EQ(Frames(2), "FBP | B");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("[Scheduler]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("InvalidOperationException: listener broke"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Exception: task broke"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("NullReferenceException"), std::string::npos) << errors[2];
    EXPECT_FALSE(Scheduler::HasFrameListener(failing));
    EXPECT_EQ(Scheduler::FrameListenerCount(), 1u);
    // Its handle is now stale.
    EXPECT_THROW(Scheduler::RemoveFrameListener(failing), Zemble::InvalidOperationException);
    Scheduler::Clear();
}

TEST_F(SchedulerTest, StaleOrEmptyHandleIsRefusedAndTheListStaysAsItWas) {
    auto a = Scheduler::AddFrameListener(Mark("A"));
    auto b = Scheduler::AddFrameListener(Mark("B"));
    Scheduler::RemoveFrameListener(a);
    try {
        Scheduler::RemoveFrameListener(a);
        FAIL() << "a removed handle was accepted";
    } catch (const Zemble::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The LinkedList node does not belong to current LinkedList.");
    }
    // An empty handle is a different error from a stale one, so callers can tell the two apart.
    EXPECT_THROW(Scheduler::RemoveFrameListener(nullptr), Zemble::ArgumentNullException);
    Scheduler::Clear();
    EXPECT_THROW(Scheduler::RemoveFrameListener(b), Zemble::InvalidOperationException);
    auto c = Scheduler::AddFrameListener(Mark("C"));
    // Adding a new listener must not make the old handle valid again, nor let it remove C; the
    // trace below confirms that C is still there.
    EXPECT_THROW(Scheduler::RemoveFrameListener(b), Zemble::InvalidOperationException);
    EXPECT_EQ(Frames(1), "C");
    Scheduler::RemoveFrameListener(c);
}

TEST_F(SchedulerTest, DelaysCountRealTimeNotGameTime) {
    Zemble::Time::SetTimeScale(0.0f);
    Scheduler::Delay(Mark("D"), 0.5f);
    // Three frames of 0.2 s make 0.6 s of real time, so 0.5 is passed in the third although game
    // time stands still.
    EXPECT_EQ(Frames(3, 0.2), " |  | D");
    Zemble::Time::SetTimeScale(1.0f);
    // Real time moved on between frames counts too.
    Scheduler::Delay(Mark("E"), 1.0f);
    // Moves the clock without running a frame; the next frame then finds the delay of one second
    // overdue.
    frames.AdvanceClock(2.0);
    EXPECT_EQ(Frames(1), "E");
}

TEST_F(SchedulerTest, PostsFromEightThreadsRunOnceInOrderPerThread) {
    constexpr int kThreads = 8, kPerThread = 500;
    std::vector<std::vector<int>> seen(kThreads); // written on the main thread only
    // The threads spin until this is set, so they start posting together and their posts overlap
    // instead of following one another.
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &seen, &go] {
            while (!go.load()) std::this_thread::yield();
            // The task copies t and i but refers to seen, which must therefore outlive the last
            // frame that runs one of them.
            for (int i = 0; i < kPerThread; ++i) Scheduler::PostTask([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    go = true;
    // Frames run while the threads post; bounded by the wall clock in case a post is lost.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto total = [&] {
        std::size_t n = 0;
        for (auto& s : seen) n += s.size();
        return n;
    };
    while (total() < static_cast<std::size_t>(kThreads * kPerThread) && std::chrono::steady_clock::now() < deadline)
        frames.Step();
    // The joins come before the last frame, so any post still on its way is queued by then. That
    // frame would also reveal a task run twice, as a size above 500.
    for (auto& th : threads) th.join();
    frames.Step();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
        // Order is promised within one thread only; how the threads mix is left open.
        for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(SchedulerTest, DestroyedInstanceDropsEverythingAndANewOneStartsEmpty) {
    Scheduler* first = Scheduler::Instance();
    EXPECT_EQ(first, Scheduler::Instance());
    EXPECT_EQ(first->gameObject()->name(), "Scheduler");
    Scheduler::AddFrameListener(Mark("L"));
    Scheduler::PostTask(Mark("P"));
    Scheduler::Delay(Mark("D"), 5.0f);
    Zemble::Object::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Scheduler::FrameListenerCount(), 0u);
    EXPECT_EQ(Scheduler::PendingTaskCount(), 0u);
    Scheduler* second = Scheduler::Instance();
    ASSERT_NE(second, nullptr);
    // Goes past the 5 s of the old delay, so a task that had survived the first instance would run
    // now and spoil the empty trace.
    frames.AdvanceClock(10.0);
    EXPECT_EQ(Frames(2), " | ");
    Scheduler::AddFrameListener(Mark("N"));
    EXPECT_EQ(Frames(1), "N");
    Scheduler::Clear();
}

TEST_F(SchedulerTest, CoroutinesRunOnThePersistentInstanceAcrossSceneLoads) {
    Zemble::SceneManager::RegisterScene(0, "First", [](Zemble::Scene) {});
    Zemble::SceneManager::RegisterScene(1, "Second", [](Zemble::Scene) {});
    Zemble::SceneManager::LoadScene(0);
    frames.Step();
    // The string is passed as a parameter because parameters are copied into the coroutine's own
    // frame, whereas a capture would stay in the lambda object.
    auto routine = [](std::string* steps) -> Zemble::Coroutine {
        for (char c = '1'; c <= '4'; ++c) {
            *steps += c;
            co_yield nullptr;
        }
    };
    std::string steps;
    Zemble::CoroutineHandle handle = Scheduler::RunCoroutine(routine(&steps));
    ASSERT_TRUE(handle.valid());
    EXPECT_EQ(steps, "1"); // the first step runs inside the start call
    // The routine belongs to the scheduler's object, not to the first scene, so it takes its next
    // step after the change of scene.
    Zemble::SceneManager::LoadScene(1);
    frames.Step();
    EXPECT_EQ(steps, "12");
    frames.Step();
    EXPECT_EQ(steps, "123");
    Scheduler::StopShcCoroutine(handle);
    // Without the stop the first of these frames would append 4.
    frames.Step(3);
    EXPECT_EQ(steps, "123");
    EXPECT_FALSE(handle.isRunning());
    Zemble::SceneManager::UnregisterScene("First");
    Zemble::SceneManager::UnregisterScene("Second");
}

TEST_F(SchedulerTest, OutsideARunningGameNoInstanceIsMadeAndRoutinesAreNotStarted) {
    // The existing instance has to go first, so that the call below would need to make a new one,
    // which is refused while the game is not playing.
    Zemble::Object::DestroyImmediate(Scheduler::Instance()->gameObject());
    Zemble::Application::SetIsPlaying(false);
    EXPECT_EQ(Scheduler::Instance(), nullptr);
    std::string steps;
    auto routine = [](std::string* s) -> Zemble::Coroutine {
        *s += "ran";
        co_return;
    };
    // Calling the routine only creates it in a suspended state. As the scheduler refuses to start
    // it, its body never writes "ran".
    EXPECT_FALSE(Scheduler::RunCoroutine(routine(&steps)).valid());
    // Stopping an empty handle with no instance around must simply do nothing.
    Scheduler::StopShcCoroutine({});
    Zemble::Application::SetIsPlaying(true);
    EXPECT_EQ(steps, "");
}

namespace {
// Asks the scheduler for work at the moment its object is destroyed, here during the teardown of
// the engine.
class DelaysOnDestroy : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DelaysOnDestroy, Zemble::ScriptBehaviour)
protected:
    void OnDestroy() override { Takrel::Scheduler::Delay([] {}); }
};
} // namespace
ZEMBLE_REGISTER_COMPONENT(DelaysOnDestroy)

// Work registered from OnDestroy while the engine tears down does not leak into the next run.
TEST(SchedulerTeardown, WorkRegisteredDuringEngineTeardown) {
    {
        // The inner block ends the first engine before the second one starts, which is why this
        // test does without the fixture and its single FrameStepper.
        Zemble::FrameStepper frames;
        Zemble::GameObject::Create("A")->AddComponent<DelaysOnDestroy>();
        Takrel::Scheduler::Instance();
        frames.Step();
    }
    Zemble::FrameStepper again;
    EXPECT_EQ(Takrel::Scheduler::PendingTaskCount(), 0u);
    // Has to come before the call to Instance below, since that call would create the very object
    // this line expects to be absent.
    EXPECT_EQ(Zemble::GameObject::Find("Scheduler"), nullptr);
    again.Step();
    EXPECT_NE(Takrel::Scheduler::Instance(), nullptr);
}
