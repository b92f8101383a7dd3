#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "BridgeTestSupport.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"

using Takrel::SdkScheduler;

namespace bridgetest {
namespace {

class SdkSchedulerTest : public BridgeTest {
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
    std::function<void()> Mark(std::string text) {
        return [this, text] { trace += text; };
    }
    std::string trace;
};

TEST_F(SdkSchedulerTest, StepOrderTable) {
    using H = SdkScheduler::FrameListenerHandle;
    struct Case {
        const char* name;
        std::function<void(SdkSchedulerTest&)> setup;
        int frames;
        double delta;
        std::string expected;
    };
    const double frame = Zemble::FrameStepper::kDefaultDelta;
    const std::vector<Case> cases = {
        {"listeners, then posted, next-frame and due delayed tasks",
         [](SdkSchedulerTest& t) {
             SdkScheduler::Delay(t.Mark("T"), 0.0f);
             SdkScheduler::Delay(t.Mark("D"));
             SdkScheduler::PostTask(t.Mark("P"));
             static H l;
             l = SdkScheduler::AddFrameListener([&t] {
                 t.trace += "L";
                 SdkScheduler::RemoveFrameListener(l);
             });
         },
         2, frame, "LPDT | "},
        {"a post from a thread while the listeners run runs after them, that frame, on the main thread",
         [](SdkSchedulerTest& t) {
             static bool once;
             once = false;
             SdkScheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 if (once) return;
                 once = true;
                 std::thread([&t] {
                     SdkScheduler::PostTask([&t] { t.trace += Zemble::Application::IsMainThread() ? "p" : "!"; });
                 }).join();
             });
             SdkScheduler::AddFrameListener(t.Mark("B"));
         },
         2, frame, "ABp | AB"},
        {"posted tasks run in posting order; a task posting a task makes it wait a frame",
         [](SdkSchedulerTest& t) {
             SdkScheduler::PostTask([&t] {
                 t.trace += "1";
                 SdkScheduler::PostTask(t.Mark("3"));
             });
             SdkScheduler::PostTask(t.Mark("2"));
         },
         2, frame, "12 | 3"},
        {"Delay from a listener runs the same frame (after posted tasks), from a task the next",
         [](SdkSchedulerTest& t) {
             static int runs;
             runs = 0;
             SdkScheduler::AddFrameListener([&t] {
                 if (runs++ == 0) SdkScheduler::Delay(t.Mark("l"));
             });
             SdkScheduler::PostTask([&t] {
                 t.trace += "P";
                 SdkScheduler::Delay(t.Mark("t"));
             });
         },
         2, frame, "Pl | t"},
        {"Delay(task, 0) from a listener is due that frame",
         [](SdkSchedulerTest& t) {
             static int runs;
             runs = 0;
             SdkScheduler::AddFrameListener([&t] {
                 t.trace += "A";
                 if (runs++ == 0) SdkScheduler::Delay(t.Mark("z"), 0.0f);
             });
         },
         2, frame, "Az | A"},
        {"a failing listener leaves, the others still run",
         [](SdkSchedulerTest& t) {
             SdkScheduler::AddFrameListener(t.Mark("A"));
             SdkScheduler::AddFrameListener([&t] {
                 t.trace += "F";
                 throw std::runtime_error("listener broke");
             });
             SdkScheduler::AddFrameListener(t.Mark("C"));
         },
         2, frame, "AFC | AC"},
        {"a failing or missing task does not stop the rest",
         [](SdkSchedulerTest& t) {
             SdkScheduler::PostTask(t.Mark("1"));
             SdkScheduler::PostTask([] { throw std::runtime_error("task broke"); });
             SdkScheduler::PostTask(nullptr);
             SdkScheduler::PostTask(t.Mark("2"));
         },
         1, frame, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pump for each case: the old one takes its queues with it.
        Zemble::Object::DestroyImmediate(SdkScheduler::Instance()->gameObject());
        SdkScheduler::CheckInstance();
        c.setup(*this);
        EXPECT_EQ(Frames(c.frames, c.delta), c.expected);
    }
}

TEST_F(SdkSchedulerTest, ARecordDueExactlyNowRuns) {
    // The clock starts at 0 and steps in binary fractions: due at 0.5, reached exactly.
    SdkScheduler::Delay(Mark("x"), 0.5f);
    EXPECT_EQ(Frames(3, 0.25), " | x | ");
}

TEST_F(SdkSchedulerTest, FailuresAreLoggedUnderItsTag) {
    SdkScheduler::AddFrameListener([] { throw std::runtime_error("listener broke"); });
    SdkScheduler::PostTask([] { throw std::runtime_error("task broke"); });
    SdkScheduler::PostTask(nullptr);
    frames.Step(2);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("[SdkScheduler]"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("listener broke"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("task broke"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("NullReferenceException"), std::string::npos) << errors[2];
    EXPECT_EQ(SdkScheduler::FrameListenerCount(), 0u);
}

TEST_F(SdkSchedulerTest, ThePumpIsItsOwnPersistentObjectAndANewOneStartsEmpty) {
    SdkScheduler* pump = SdkScheduler::Instance();
    // By id: the allocator may give the new pump the old one's address.
    const int pumpId = pump->GetInstanceID();
    EXPECT_EQ(pump->gameObject()->name(), "Scheduler");
    SdkScheduler::CheckInstance();
    EXPECT_EQ(SdkScheduler::Instance(), pump);

    SdkScheduler::PostTask(Mark("lost"));
    SdkScheduler::AddFrameListener(Mark("L"));
    Zemble::Object::DestroyImmediate(pump->gameObject());
    EXPECT_EQ(SdkScheduler::PendingTaskCount(), 0u);
    EXPECT_EQ(SdkScheduler::FrameListenerCount(), 0u);

    // Queued while there is no pump: it waits, and a new pump drops it.
    SdkScheduler::PostTask(Mark("waits"));
    EXPECT_EQ(Frames(1), "");
    EXPECT_EQ(SdkScheduler::PendingTaskCount(), 1u);
    SdkScheduler::CheckInstance();
    ASSERT_NE(SdkScheduler::Instance(), nullptr);
    ASSERT_NE(SdkScheduler::Instance()->GetInstanceID(), pumpId);
    EXPECT_EQ(SdkScheduler::PendingTaskCount(), 0u);
    SdkScheduler::PostTask(Mark("P"));
    EXPECT_EQ(Frames(1), "P");
}

TEST_F(SdkSchedulerTest, CheckInstanceOffTheMainThreadMakesNothing) {
    Zemble::Object::DestroyImmediate(SdkScheduler::Instance()->gameObject());
    std::thread([] { SdkScheduler::CheckInstance(); }).join();
    EXPECT_EQ(Zemble::GameObject::Find("Scheduler"), nullptr);
}

TEST_F(SdkSchedulerTest, RemovingAnUnlistedHandleIsAnError) {
    auto handle = SdkScheduler::AddFrameListener(Mark("A"));
    SdkScheduler::RemoveFrameListener(handle);
    EXPECT_THROW(SdkScheduler::RemoveFrameListener(handle), Zemble::InvalidOperationException);
    EXPECT_THROW(SdkScheduler::RemoveFrameListener(nullptr), Zemble::ArgumentNullException);
}

} // namespace
} // namespace bridgetest
