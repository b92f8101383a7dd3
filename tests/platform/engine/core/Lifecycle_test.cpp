/*
 * Steps the engine frame by frame through a FrameStepper and compares the callbacks that ran, in
 * exact order, with expected lists. Recorder components append entries such as "R.Awake" to one
 * journal shared by the tests, so a test that reads it clears it before the part it measures and
 * again when done. The large table walks a small object tree from creation to quit. The other
 * tests each take one rule: late starts, activation, reparenting, hooks, queued notifications,
 * quitting, the GUI driver, and objects destroyed while the update walk is running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>
#include <string>
#include <vector>

#include "support/EngineTestSupport.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"

using namespace Zemble;
using EngineTests::MakeRecorded;
using EngineTests::Recorder;

namespace {
using Journal = std::vector<std::string>;

// One row of the table. The journal must equal expected exactly, so an empty list asserts that no
// recorder was called at all.
struct Step {
    const char* what;
    std::function<void()> action;
    Journal expected;
};

// The journal is cleared before each action, so expected holds only what that step caused. The
// objects themselves carry over from row to row, so rows cannot be reordered or removed on their
// own. A mismatch is reported with the step's name and the remaining rows still run.
void RunTable(const std::vector<Step>& steps) {
    for (const auto& step : steps) {
        Recorder::Journal().clear();
        step.action();
        EXPECT_EQ(Recorder::Journal(), step.expected) << "step: " << step.what;
    }
    Recorder::Journal().clear();
}
} // namespace

// One table: a parent and child through creation, frames, deactivation, disabling, destroy
// and a single scene load with a survivor.
TEST(Lifecycle, CallbackOrderOfASmallTree) {
    FrameStepper frames;
    // The rows capture these by reference: early rows fill them and later rows use them. They are
    // handles and not raw pointers because the last check compares one with null after its object
    // is gone.
    Ref<GameObject> root, child, keep;
    RunTable({
        {"create root and child",
         [&] {
             root = MakeRecorded("Root", "R");
             child = MakeRecorded("Child", "C", root.get());
         },
         {"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable"}},
        {"first frame",
         [&] { frames.Step(); },
         {"R.Start", "C.Start", "R.Update", "C.Update", "R.LateUpdate", "C.LateUpdate", "R.OnGUI", "C.OnGUI"}},
        {"deactivate the root", [&] { root->SetActive(false); }, {"R.OnDisable", "C.OnDisable"}},
        {"a frame while inactive", [&] { frames.Step(); }, {}},
        {"reactivate: no second Awake or Start", [&] { root->SetActive(true); }, {"R.OnEnable", "C.OnEnable"}},
        {"disable the child's component", [&] { child->GetComponent<Recorder>()->SetEnabled(false); }, {"C.OnDisable"}},
        {"a frame with the child disabled", [&] { frames.Step(); }, {"R.Update", "R.LateUpdate", "R.OnGUI"}},
        {"deactivating a parent of a disabled component", [&] {
             // The child's component was disabled two rows earlier, so toggling the root gives
             // only R's pair of calls. For the same reason C gets OnDestroy but no OnDisable when
             // the tree is destroyed further down.
             root->SetActive(false);
             root->SetActive(true);
         },
         {"R.OnDisable", "R.OnEnable"}},
        {"Destroy waits for the end of the frame", [&] { Object::Destroy(root.get()); }, {}},
        {"the frame ends: disable then destroy, parents first",
         [&] { frames.Step(); },
         {"R.Update", "R.LateUpdate", "R.OnGUI", "R.OnDisable", "R.OnDestroy", "C.OnDestroy"}},
        {"a scene object and a survivor",
         [&] {
             // Registering only stores the builder. "S" entries first appear when the requested
             // load is carried out at the start of a later frame.
             SceneManager::RegisterScene(1, "Next", [](Scene) { MakeRecorded("InNext", "S"); });
             MakeRecorded("Doomed", "X");
             keep = MakeRecorded("Keep", "K");
             // Marks K to outlive the load. X and K have both awoken but not started at this
             // point, and since the scene change comes ahead of the Start calls, X is torn down
             // without ever getting Start while K gets its own in the new scene.
             Object::DontDestroyOnLoad(keep.get());
         },
         {"X.Awake", "X.OnEnable", "K.Awake", "K.OnEnable"}},
        {"a load request does nothing during the request",
         [&] { SceneManager::LoadScene(1); },
         {}},
        {"next frame: old scene torn down, new one built, then the frame",
         [&] { frames.Step(); },
         {"X.OnDisable", "X.OnDestroy", "S.Awake", "S.OnEnable", "K.Start", "S.Start", "K.Update", "S.Update",
          "K.LateUpdate", "S.LateUpdate", "K.OnGUI", "S.OnGUI"}},
        {"focus, pause and low memory between frames",
         [&] {
             // No frame is running here, so each notice goes out during the call, to K and then S.
             // A notice raised inside a frame waits for its end, as
             // NotificationsDuringAFrameWaitForItsEnd shows.
             Engine::SetApplicationFocus(false);
             Engine::SetApplicationPause(true);
             Engine::NotifyLowMemory();
         },
         {"K.Focus(false)", "S.Focus(false)", "K.Pause(true)", "S.Pause(true)", "K.LowMemory", "S.LowMemory"}},
        {"quit: the quit notice, then the teardown",
         [&] { Engine::Quit(); },
         {"K.Quit", "S.Quit", "S.OnDisable", "S.OnDestroy", "K.OnDisable", "K.OnDestroy"}},
    });
    // Surviving a scene load does not mean surviving Quit: the teardown destroys the kept object
    // too, after the scene's own, and the handle then reads null.
    EXPECT_TRUE(keep == nullptr);
}

namespace {
// Makes a recorded object from its first Update.
class Spawner : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Spawner, ScriptBehaviour)
protected:
    void Update() override {
        // Without this guard every frame would make another object, and the second frame's journal
        // would hold more than the one set of entries for "L".
        if (spawned_) return;
        spawned_ = true;
        MakeRecorded("Late", "L");
    }

private:
    bool spawned_ = false;
};
} // namespace
ZEMBLE_REGISTER_COMPONENT(Spawner)

TEST(Lifecycle, AComponentAddedDuringUpdateStartsOnTheNextFrame) {
    FrameStepper frames;
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    Recorder::Journal().clear();
    frames.Step();
    // Awake and OnEnable run during the creating call itself. The new object is left out of the
    // rest of that frame, so not even LateUpdate or OnGUI appears until the next one.
    EXPECT_EQ(Recorder::Journal(), (Journal{"L.Awake", "L.OnEnable"}));
    Recorder::Journal().clear();
    frames.Step();
    EXPECT_EQ(Recorder::Journal(), (Journal{"L.Start", "L.Update", "L.LateUpdate", "L.OnGUI"}));
    Recorder::Journal().clear();
}

TEST(Lifecycle, InactiveObjectsAwakeWhenFirstActivated) {
    FrameStepper frames;
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    auto* go = GameObject::Create("Child");
    // The child's own active flag is never cleared. Being under an inactive parent is enough to
    // hold back Awake, provided this happens before the component is added.
    go->transform()->SetParent(parent->transform());
    Recorder::Journal().clear();
    // Awake is held back until the parent is activated, so the label set here is already in place
    // when "I.Awake" is recorded.
    go->AddComponent<Recorder>()->label = "I";
    frames.Step();
    EXPECT_TRUE(Recorder::Journal().empty());
    parent->SetActive(true);
    frames.Step();
    EXPECT_EQ(Recorder::Journal(), (Journal{"I.Awake", "I.OnEnable", "I.Start", "I.Update", "I.LateUpdate", "I.OnGUI"}));
    Recorder::Journal().clear();
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndTellsTheTree) {
    FrameStepper frames;
    auto* inactive = GameObject::Create("Off");
    inactive->SetActive(false);
    auto* a = MakeRecorded("A", "A");
    MakeRecorded("B", "B", a);
    Recorder::Journal().clear();
    a->transform()->SetParent(inactive->transform());
    // The whole tree is disabled before anyone hears of the new parent. B is told as well,
    // although its direct parent is still A.
    EXPECT_EQ(Recorder::Journal(), (Journal{"A.OnDisable", "B.OnDisable", "A.ParentChanged", "B.ParentChanged"}));
    Recorder::Journal().clear();
}

TEST(Lifecycle, NotificationsDuringAFrameWaitForItsEnd) {
    FrameStepper frames;
    std::vector<std::string> order;
    Engine::AddFrameHook(FramePhase::BeforeUpdate, [&] {
        // The request comes in the middle of frame 1 and is queued. Its listener runs after that
        // frame's EndOfFrame hooks, which puts "paused" third in the list and not first.
        if (Time::frameCount() == 1) Engine::SetApplicationPause(true);
        order.push_back("update phase");
    });
    Engine::AddFrameHook(FramePhase::EndOfFrame, [&] { order.push_back("end of frame"); });
    Engine::AddNotificationListener(EngineNotification::Pause, [&](bool paused) {
        order.push_back(paused ? "paused" : "resumed");
    });
    frames.Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"update phase", "end of frame", "paused", "update phase", "end of frame"}));
    // Pausing did not keep the second frame from running its hooks, and the state stays set
    // because nothing resumed it.
    EXPECT_TRUE(Engine::IsPaused());
}

TEST(Lifecycle, FrameHooksRunInPhaseOrderAndCanBeRemoved) {
    FrameStepper frames;
    std::vector<std::string> order;
    int late = 0;
    // The phases are registered in the reverse of the order in which they run, so the expected
    // list can only come from the phase and not from the order of registration.
    for (auto [phase, name] : std::vector<std::pair<FramePhase, const char*>>{{FramePhase::EndOfFrame, "end"},
                                                                            {FramePhase::Render, "render"},
                                                                            {FramePhase::AfterLateUpdate, "afterLate"},
                                                                            {FramePhase::AfterUpdate, "afterUpdate"},
                                                                            {FramePhase::BeforeUpdate, "beforeUpdate"},
                                                                            {FramePhase::FrameStart, "start"}}) {
        // The hook outlives this loop step, so it holds its own copy of the name; the shared order
        // list is captured by reference.
        std::string n = name;
        Engine::AddFrameHook(phase, [&order, n] { order.push_back(n); });
    }
    // Declared before the call so that the lambda can capture it by reference. The id is filled in
    // when AddFrameHook returns, well before a frame runs the hook and reads it.
    int self = 0;
    self = Engine::AddFrameHook(FramePhase::AfterUpdate, [&] {
        ++late;
        Engine::RemoveFrameHook(self);  // removing itself mid-walk
    });
    frames.Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "beforeUpdate", "afterUpdate", "afterLate", "render", "end", "start",
                                               "beforeUpdate", "afterUpdate", "afterLate", "render", "end"}));
    // The hook ran in the first frame, removed itself and was not called in the second. The other
    // AfterUpdate hook still ran in both, so removal during the walk skips no neighbour.
    EXPECT_EQ(late, 1);
}

TEST(Lifecycle, AThrowingCallbackIsLoggedAndTheOthersRun) {
    FrameStepper frames;
    EngineTests::LogCapture log;
    int ran = 0;
    // Registered ahead of the counting hook in the same phase, so a count of 1 shows that the
    // exception ended this hook alone and not the phase.
    Engine::AddFrameHook(FramePhase::BeforeUpdate, [] { throw std::runtime_error("hook failed"); });
    Engine::AddFrameHook(FramePhase::BeforeUpdate, [&] { ++ran; });
    frames.Step();
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "hook failed"));
}

TEST(Lifecycle, QuitSavesThePreferencesAfterTheQuitNotices) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("engine_quit_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Application::SetPersistentDataPath(dir.string());
    // Drops the values held in memory from the previous path, so the test starts from the new
    // folder's contents.
    PlayerPrefs::Reload();
    {
        FrameStepper frames;
        // The value is set only inside the quit notice and the test never calls Save. Finding it
        // on disk later proves that Quit saves, and that it does so after its listeners have run.
        Engine::AddNotificationListener(EngineNotification::Quit, [](bool) { PlayerPrefs::SetInt("savedAtQuit", 5); });
        frames.Step();
        Engine::Quit();
        Engine::Quit();  // once only
    }
    PlayerPrefs::Reload();
    EXPECT_TRUE(fs::exists(dir / PlayerPrefs::kFileName));
    EXPECT_EQ(PlayerPrefs::GetInt("savedAtQuit"), 5);
    PlayerPrefs::DeleteAll();
    Application::ResetForTests();
    // Reloading after the path is reset keeps values from the temporary folder from lingering in
    // memory for later tests.
    PlayerPrefs::Reload();
    fs::remove_all(dir);
}

TEST(Lifecycle, TheGUIDriverRunsOnGUIPerEventAfterRendering) {
    FrameStepper frames;
    MakeRecorded("Panel", "P");
    // Uses up P's Start before the hook and the driver are installed, so the measured frame holds
    // only the repeating calls.
    frames.Step();
    Engine::AddFrameHook(FramePhase::Render, [] { Recorder::Journal().push_back("render"); });
    // The driver receives a function that runs one whole OnGUI pass and decides how often to call
    // it. Two calls here give "P.OnGUI" twice in a frame, where a frame without a driver runs it
    // once.
    Engine::SetGUIDriver([](const std::function<void()>& runOnGUI) {
        Recorder::Journal().push_back("layout");
        runOnGUI();
        Recorder::Journal().push_back("repaint");
        runOnGUI();
    });
    Recorder::Journal().clear();
    frames.Step();
    EXPECT_EQ(Recorder::Journal(), (Journal{"P.Update", "P.LateUpdate", "render", "layout", "P.OnGUI", "repaint", "P.OnGUI"}));
    Recorder::Journal().clear();
}

namespace {
// Destroys its target at once from Update (the target may be itself).
class Killer : public ScriptBehaviour {
    ZEMBLE_COMPONENT(Killer, ScriptBehaviour)
public:
    // A handle, so it reads null once the object is destroyed and later updates skip the destroy
    // call.
    Ref<GameObject> target;
    // Shared by all instances, so it can still be read and changed after any of them is destroyed.
    static inline int updates = 0;

protected:
    void Update() override {
        ++updates;
        // Must stay the last thing done here: when the target is this component's own object, no
        // member may be touched after the call.
        if (target) Object::DestroyImmediate(target.get());
    }
    void LateUpdate() override { ++updates; }
};
} // namespace
ZEMBLE_REGISTER_COMPONENT(Killer)

TEST(Lifecycle, ImmediateDestroysDuringTheUpdateWalkAreSafe) {
    FrameStepper frames;
    auto* a = GameObject::Create("A")->AddComponent<Killer>();
    auto* b = GameObject::Create("B")->AddComponent<Killer>();
    auto* c = GameObject::Create("C")->AddComponent<Killer>();
    // Taken while the objects are alive. The raw pointers b and c must not be used once their
    // objects are destroyed, while these handles can still be compared with null.
    Ref<GameObject> bObject = b->gameObject();
    Ref<GameObject> cObject = c->gameObject();
    a->target = bObject;          // a later entry of the walk
    c->target = cObject;          // itself
    frames.Step();                // Start
    // The first frame runs Update as well as Start, so b and c are destroyed during it. Resetting
    // the count afterwards leaves only a's calls: two in the next frame, and four after one more.
    Killer::updates = 0;
    frames.Step();
    EXPECT_TRUE(bObject == nullptr);
    EXPECT_TRUE(cObject == nullptr);
    EXPECT_EQ(Killer::updates, 2);  // a's Update and LateUpdate only
    frames.Step();
    EXPECT_EQ(Killer::updates, 4);
}
