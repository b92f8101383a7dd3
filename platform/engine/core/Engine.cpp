/*
 * Runs the engine one frame at a time and holds what other parts hang on it: frame hooks,
 * notification listeners, the GUI driver and shutdown steps. Step drives the clock, scenes, script
 * callbacks, coroutines and deferred destroys in a fixed order, with inFrame_ set while those
 * phases run. Focus, pause, memory and quit requests go through BetweenFrames, which queues them
 * in the shared State during a frame and calls them directly otherwise. Quit and Reset both use
 * TearDown, but only Reset prepares the engine for a fresh start.
 */
#include "platform/engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/engine/core/CoroutineRunner.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameLists.h"
#include "platform/engine/core/ObjectStore.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Time.h"

namespace Zemble {

namespace {

// A removed hook stays in place during a frame because RunHooks may be indexing the list; it is
// erased after the walk.
struct Hook {
    int handle;
    std::function<void()> fn;
    bool removed = false;
};

struct Listener {
    int handle;
    EngineNotification kind;
    std::function<void(bool)> fn;
};

// Members initialise in declaration order: startTime reads clock and lastFrameTime copies
// startTime, so these three must keep their order.
struct State {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    double startTime = clock->Now();
    double lastFrameTime = startTime;
    // One list per FramePhase value, indexed by the enum's number; a further phase needs a larger
    // array.
    std::array<std::vector<Hook>, 7> hooks;
    // Hooks and listeners draw from the same counter. It starts at 1 because the Add functions
    // return 0 for an empty function, and Reset leaves it running so that an old handle cannot
    // match a newer entry.
    int nextHandle = 1;
    Engine::GUIDriver guiDriver;
    std::vector<Listener> listeners;
    std::vector<std::function<void()>> betweenFrames;
    bool quitDone = false;
};
State& state() {
    static State& s = *new State;  // outlives objects left at exit
    return s;
}

struct ShutdownStep {
    std::string key;
    std::function<void()> fn;
};
std::array<std::vector<ShutdownStep>, 2>& shutdownSteps() {
    static auto& steps = *new std::array<std::vector<ShutdownStep>, 2>;  // process-wide, like its users
    return steps;
}

void RunHooks(FramePhase phase) {
    auto& list = state().hooks[static_cast<int>(phase)];
    if (list.empty()) return;
    // Hooks added during the walk wait for the next frame; removed ones are skipped.
    std::size_t count = list.size();
    // The size() check ends the walk if a hook empties the list, as Engine::Reset does.
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        if (list[i].removed) continue;
        // The copy also keeps the callable alive when the hook adds to this list and the vector
        // reallocates.
        auto fn = list[i].fn;  // the hook may remove itself
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return h.removed; }), list.end());
}

void NotifyListeners(EngineNotification kind, bool value) {
    // Walks a copy, so a listener may add or remove entries while it is called; one added now
    // first hears the next notification.
    auto listeners = state().listeners;
    const auto& listed = state().listeners;
    for (auto& l : listeners) {
        if (l.kind != kind) continue;
        // One an earlier listener removed is not called: its owner may be gone.
        if (std::none_of(listed.begin(), listed.end(), [&](const Listener& x) { return x.handle == l.handle; })) continue;
        try {
            l.fn(value);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void BetweenFrames(std::function<void()> fn) {
    if (Engine::InFrame()) state().betweenFrames.push_back(std::move(fn));
    else fn();
}

// Coroutines are reset a second time for routines that destroy callbacks may have started. The
// frame lists go last, so a component that calls Leave while being destroyed still finds its
// entry.
void TearDown() {
    CoroutineRunner::Reset();
    SceneManager::Reset();
    ObjectStore::DestroyAll();
    CoroutineRunner::Reset();
    FrameLists::Reset();
}

} // namespace

// A null clock means the system clock. lastFrameTime moves along with startTime, so the next
// frame's delta is measured on the new clock alone and not as a difference between two clocks.
void Engine::SetClock(std::shared_ptr<Clock> clock) {
    auto& s = state();
    s.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
    s.startTime = s.clock->Now();
    s.lastFrameTime = s.startTime;
}

Clock& Engine::clock() { return *state().clock; }

double Engine::RealtimeSinceStartup() { return state().clock->Now() - state().startTime; }

void Engine::Step() {
    auto& s = state();
    if (inFrame_) {
        Debug::LogError("Engine::Step was called during a frame; ignored.");
        return;
    }
    inFrame_ = true;
    double now = s.clock->Now();
    Time::BeginFrame(now - s.lastFrameTime);
    s.lastFrameTime = now;

    RunHooks(FramePhase::FrameStart);
    SceneManager::ProcessPending();
    FrameLists::RunStarts();
    while (Time::BeginFixedStep()) {
        FrameLists::RunFixedUpdate();
        RunHooks(FramePhase::FixedStep);
    }
    RunHooks(FramePhase::BeforeUpdate);
    FrameLists::RunUpdate();
    CoroutineRunner::RunPass(false);
    RunHooks(FramePhase::AfterUpdate);
    FrameLists::RunLateUpdate();
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);
    if (s.guiDriver) {
        // Called through a copy, since the driver may replace or clear itself with SetGUIDriver
        // while it runs.
        auto driver = s.guiDriver;
        try {
            driver([] { FrameLists::RunOnGUI(); });
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    } else {
        FrameLists::RunOnGUI();
    }
    CoroutineRunner::RunPass(true);
    RunHooks(FramePhase::EndOfFrame);
    ObjectStore::RunDeferredDestroys();
    // Cleared after the deferred destroys, so a quit or notification requested by a destroy
    // callback is still queued, and before the queue below runs, so requests made from there are
    // delivered at once.
    inFrame_ = false;
    // Preferences changed in this frame reach the disk now: a process killed later keeps them.
    // A failed save is tried again after the next change, not every frame.
    static std::uint64_t savedChanges = 0;
    if (std::uint64_t changes = PlayerPrefs::ChangeCount(); changes != savedChanges) {
        savedChanges = changes;
        PlayerPrefs::Save();
    }

    // The queue is moved out first because a queued function may reach Reset, which clears
    // betweenFrames during this loop.
    auto pending = std::move(s.betweenFrames);
    s.betweenFrames.clear();
    for (auto& fn : pending) fn();
}

// Teardown runs while hooks and listeners are still registered, so destroy callbacks can remove
// their own as usual. Registered shutdown steps are kept.
void Engine::Reset() {
    auto& s = state();
    inFrame_ = false;
    TearDown();
    for (auto& list : s.hooks) list.clear();
    s.guiDriver = nullptr;
    s.listeners.clear();
    s.betweenFrames.clear();
    s.quitDone = false;
    Time::Reset();
    SetClock(nullptr);
    hasFocus_ = true;
    paused_ = false;
    quitRequested_ = false;
    ++generation_;
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    if (!hook) return 0;
    int handle = state().nextHandle++;
    state().hooks[static_cast<int>(phase)].push_back({handle, std::move(hook)});
    return handle;
}

void Engine::RemoveFrameHook(int handle) {
    for (auto& list : state().hooks)
        for (auto& h : list)
            if (h.handle == handle) h.removed = true;
    // Outside a walk the entry can go at once.
    if (!inFrame_)
        for (auto& list : state().hooks)
            list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return h.removed; }), list.end());
}

void Engine::SetGUIDriver(GUIDriver driver) { state().guiDriver = std::move(driver); }

void Engine::SetApplicationFocus(bool hasFocus) {
    BetweenFrames([hasFocus] {
        // The flag changes before the notices go out, so a callback that asks HasFocus sees the
        // new value. During a frame HasFocus keeps its old value until the frame ends.
        hasFocus_ = hasFocus;
        FrameLists::Notify(FrameLists::Notice::Focus, hasFocus);
        NotifyListeners(EngineNotification::Focus, hasFocus);
    });
}

void Engine::SetApplicationPause(bool paused) {
    BetweenFrames([paused] {
        paused_ = paused;
        FrameLists::Notify(FrameLists::Notice::Pause, paused);
        NotifyListeners(EngineNotification::Pause, paused);
        // A paused application may be killed without a quit: keep what was set.
        if (paused) PlayerPrefs::Save();
    });
}

void Engine::NotifyLowMemory() {
    BetweenFrames([] {
        FrameLists::Notify(FrameLists::Notice::LowMemory, false);
        NotifyListeners(EngineNotification::LowMemory, false);
    });
}

int Engine::AddNotificationListener(EngineNotification kind, std::function<void(bool)> listener) {
    if (!listener) return 0;
    int handle = state().nextHandle++;
    state().listeners.push_back({handle, kind, std::move(listener)});
    return handle;
}

void Engine::RemoveNotificationListener(int handle) {
    auto& l = state().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Listener& x) { return x.handle == handle; }), l.end());
}

void Engine::Quit() {
    // Set at once, even if the rest waits for the frame to end, so the driving loop can already
    // see the request.
    quitRequested_ = true;
    BetweenFrames([] {
        auto& s = state();
        // Makes a repeated Quit do nothing, including one made from a quit callback below, until
        // Reset clears it.
        if (s.quitDone) return;
        s.quitDone = true;
        FrameLists::Notify(FrameLists::Notice::Quit, false);
        NotifyListeners(EngineNotification::Quit, false);
        RunShutdownSteps(ShutdownStage::DropWork);
        TearDown();
        // Saving after the teardown also catches preferences set by callbacks that run while
        // objects are destroyed.
        PlayerPrefs::Save();
        RunShutdownSteps(ShutdownStage::StopServices);
    });
}

void Engine::AddShutdownStep(ShutdownStage stage, const std::string& key, std::function<void()> step) {
    auto& list = shutdownSteps()[static_cast<int>(stage)];
    for (auto& entry : list)
        if (entry.key == key) {
            // A replaced step keeps its old position: after a, b and then a again, the run order
            // is still b, a.
            entry.fn = std::move(step);
            return;
        }
    list.push_back({key, std::move(step)});
}

void Engine::RunShutdownSteps(ShutdownStage stage) {
    auto steps = shutdownSteps()[static_cast<int>(stage)];  // a step may register another
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        try {
            if (it->fn) it->fn();
        } catch (const std::exception& e) {
            Debug::LogError("Shutdown step " + it->key + " failed: " + e.what());
        }
    }
}

} // namespace Zemble
