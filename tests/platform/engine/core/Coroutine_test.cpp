/*
 * Runs coroutines on a component while a FrameStepper advances the engine frame by frame, and
 * checks in which frame and phase a routine goes on. Fixture creates the owner and steps once, so
 * a routine started right after it begins in frame 1 and the test's first own step is frame 2.
 * StartCoroutine runs a routine up to its first wait, and later steps resume it once the thing it
 * yielded is over. Routines report through the journal or through pointers to the test's locals,
 * which must outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineTestSupport.h"
#include "platform/engine/core/CoroutineRunner.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"

using namespace Zemble;
using EngineTests::LogCapture;

namespace {
// Owner of the routines under test; records the frame phase it is in.
class Host : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Host, ScriptBehaviour)
public:
    // Null outside a Fixture, so a Host that is still alive then records nothing.
    static inline std::vector<std::string>* journal = nullptr;

protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }

public:
    static void Note(const std::string& s) {
        if (journal) journal->push_back(std::to_string(Time::frameCount()) + ":" + s);
    }
};

class ManualOperation : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

class Countdown : public CustomYieldInstruction {
public:
    explicit Countdown(int n) : left(n) {}
    // Asking changes the answer: Countdown(3) says wait twice and is over on the third ask. A
    // runner that asked more than once a frame would end it early.
    bool keepWaiting() override { return --left > 0; }
    int left;
};

// The name is taken by value because the routine outlives the call; a reference to the caller's
// temporary string would dangle after the first wait.
Coroutine Mark(std::string name) {
    Host::Note(name + " begins");
    co_yield nullptr;
    Host::Note(name + " after next frame");
    co_yield WaitForEndOfFrame();
    Host::Note(name + " at end of frame");
}

Coroutine Inner(std::vector<std::string>* log) {
    log->push_back("inner 1");
    co_yield nullptr;
    log->push_back("inner 2");
}

Coroutine Outer(std::vector<std::string>* log) {
    log->push_back("outer 1");
    co_yield Inner(log);
    log->push_back("outer 2");
}

Coroutine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_yield nullptr;
    }
}

struct Fixture {
    FrameStepper frames;
    std::vector<std::string> journal;
    Host* host;
    Fixture() {
        Host::journal = &journal;
        host = GameObject::Create("Host")->AddComponent<Host>();
        frames.Step();  // Start has run
        journal.clear();
    }
    ~Fixture() { Host::journal = nullptr; }
};
} // namespace

ZEMBLE_REGISTER_COMPONENT(Host)

TEST(Coroutines, FirstStepRunsInsideStartThenFramePhasesInOrder) {
    Fixture f;
    f.host->StartCoroutine(Mark("m"));
    EXPECT_EQ(f.journal, (std::vector<std::string>{"1:m begins"}));
    f.journal.clear();
    f.frames.Step();
    // A null yield resumes between Update and LateUpdate, and the end of the frame comes after
    // OnGUI.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"2:Update", "2:m after next frame", "2:LateUpdate", "2:OnGUI",
                                                   "2:m at end of frame"}));
}

TEST(Coroutines, TimedWaitsUnderTheSteppedClock) {
    Fixture f;
    struct Case {
        const char* name;
        // The lambdas capture nothing and get their state as parameters. Parameters are copied
        // into the coroutine's frame, while captures stay in the lambda object, which may be gone
        // when the routine resumes.
        std::function<Coroutine(bool*)> routine;
        float timeScale;
        int framesUntilDone;  // at 0.1 s per frame
    };
    std::vector<Case> cases = {
        {"WaitForSeconds(0.5) at scale 1", [](bool* done) -> Coroutine { co_yield WaitForSeconds(0.5f); *done = true; }, 1.0f, 5},
        {"WaitForSeconds(0.5) at scale 0.5", [](bool* done) -> Coroutine { co_yield WaitForSeconds(0.5f); *done = true; }, 0.5f, 10},
        {"WaitForSeconds(0) waits a frame", [](bool* done) -> Coroutine { co_yield WaitForSeconds(0); *done = true; }, 1.0f, 1},
        {"realtime ignores the scale", [](bool* done) -> Coroutine { co_yield WaitForSecondsRealtime(0.5f); *done = true; }, 0.0f, 5},
    };
    for (auto& c : cases) {
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        f.host->StartCoroutine(c.routine(&done));
        int frames = 0;
        // Half a second takes 5 frames of 0.1 s. At scale 0.5 a frame adds just 0.05 s of scaled
        // time, so it takes 10. The limit of 100 ends the loop if a wait never finishes.
        while (!done && frames < 100) {
            f.frames.Step(1, 0.1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << c.name;
    }
    Time::SetTimeScale(1.0f);
}

TEST(Coroutines, PredicateAsyncAndCustomWaits) {
    Fixture f;
    bool flag = false;
    auto op = std::make_shared<ManualOperation>();
    auto countdown = std::make_shared<Countdown>(3);
    std::vector<std::string> log;
    f.host->StartCoroutine([](bool* flag, std::shared_ptr<ManualOperation> op, std::shared_ptr<Countdown> countdown,
                              std::vector<std::string>* log) -> Coroutine {
        co_yield WaitUntil([flag] { return *flag; });
        log->push_back("until " + std::to_string(Time::frameCount()));
        co_yield WaitWhile([flag] { return *flag; });
        log->push_back("while " + std::to_string(Time::frameCount()));
        co_yield op;
        log->push_back("async " + std::to_string(Time::frameCount()));
        co_yield countdown;
        log->push_back("custom " + std::to_string(Time::frameCount()));
        co_yield WaitUntil([] { return true; });  // already true: no wait
        log->push_back("immediate " + std::to_string(Time::frameCount()));
    }(&flag, op, countdown, &log));
    f.frames.Step(2);     // frames 2, 3
    flag = true;
    f.frames.Step();      // 4: until over; the while test is asked at once and waits
    flag = false;
    f.frames.Step();      // 5: while over; waits for the operation
    op->Finish();
    f.frames.Step();      // 6: async over; countdown asked at once (2 left)
    f.frames.Step(2);     // 7: 1 left; 8: done
    EXPECT_EQ(log, (std::vector<std::string>{"until 4", "while 5", "async 6", "custom 8", "immediate 8"}));
}

TEST(Coroutines, NestedRoutinesAndWaitingForAStartedOne) {
    Fixture f;
    std::vector<std::string> log;
    f.host->StartCoroutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1"}));
    f.frames.Step();
    // Inner ends in this frame and Outer goes on in the same one; a finished nested routine costs
    // its caller no extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));

    int ticks = 0;
    CoroutineHandle forever = f.host->StartCoroutine(Forever(&ticks));
    bool waited = false;
    f.host->StartCoroutine([](CoroutineHandle other, bool* waited) -> Coroutine {
        co_yield other;
        *waited = true;
    }(forever, &waited));
    f.frames.Step(3);
    EXPECT_FALSE(waited);
    f.host->StopCoroutine(forever);
    EXPECT_FALSE(forever.isRunning());
    int ticksAtStop = ticks;
    f.frames.Step();
    // Stopping the routine that is waited for counts as its end, so the waiter goes on at the next
    // step instead of waiting for good.
    EXPECT_TRUE(waited);
    EXPECT_EQ(ticks, ticksAtStop);
}

TEST(Coroutines, EndWithTheirOwnerAsTheEngineDoes) {
    Fixture f;
    int ticks = 0;
    CoroutineHandle h = f.host->StartCoroutine(Forever(&ticks));
    f.host->SetEnabled(false);  // disabling the component keeps its routines
    f.frames.Step(2);
    // One tick inside StartCoroutine and one in each of the two frames.
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(h.isRunning());
    f.host->SetEnabled(true);
    f.host->gameObject()->SetActive(false);  // deactivating the object ends them
    EXPECT_FALSE(h.isRunning());
    f.host->gameObject()->SetActive(true);
    h = f.host->StartCoroutine(Forever(&ticks));
    f.host->StopAllCoroutines();
    EXPECT_FALSE(h.isRunning());
    h = f.host->StartCoroutine(Forever(&ticks));
    Object::DestroyImmediate(f.host);
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(CoroutineRunner::RunningCount(), 0u);
}

TEST(Coroutines, FailuresAreLoggedAndEndTheRoutine) {
    Fixture f;
    LogCapture log;
    CoroutineHandle h = f.host->StartCoroutine([]() -> Coroutine {
        co_yield nullptr;
        throw std::runtime_error("routine failed");
    }());
    EXPECT_TRUE(h.isRunning());
    // The exception is caught and logged while the frame runs, so it does not come out of Step.
    f.frames.Step();
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(log.Contains(LogType::Exception, "routine failed"));

    // A routine stopping itself from inside ends at its next yield.
    bool after = false;
    CoroutineHandle self;
    self = f.host->StartCoroutine([](CoroutineHandle* self, Host* host, bool* after) -> Coroutine {
        co_yield nullptr;
        // The handle is assigned after StartCoroutine returns, but the first step runs inside that
        // call. The yield before this line makes sure *self is set when it is read.
        host->StopCoroutine(*self);
        co_yield nullptr;
        *after = true;
    }(&self, f.host, &after));
    f.frames.Step(3);
    EXPECT_FALSE(after);
    EXPECT_FALSE(self.isRunning());

    // An inactive owner cannot start routines.
    f.host->gameObject()->SetActive(false);
    int never = 0;
    EXPECT_FALSE(f.host->StartCoroutine(Forever(&never)).valid());
    // Calling Forever builds the routine without running its body, so a refused start leaves the
    // counter at 0.
    EXPECT_EQ(never, 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "Coroutine couldn't be started because the game object 'Host' is inactive!"));
}
