#pragma once
// Engine: the frame loop. One call of Step() runs one frame, in this order:
//
//   1. time advance (Time from the clock)          FramePhase::FrameStart hooks
//   2. scene phase: pending scene loads/unloads
//   3. start phase: Start of components that became live since (in that order)
//   3b. fixed steps (see Time): per step FixedUpdate, then FramePhase::FixedStep hooks
//                                                   FramePhase::BeforeUpdate hooks
//   4. Update
//   5. coroutines waiting for next frame, seconds, predicates, custom waits, async operations
//                                                   FramePhase::AfterUpdate hooks
//   6. LateUpdate                                   FramePhase::AfterLateUpdate hooks
//   7. rendering                                    FramePhase::Render hooks (the render pipeline)
//   8. OnGUI pass (through the GUI driver, if one is set; else OnGUI once per component)
//   9. end-of-frame coroutines                      FramePhase::EndOfFrame hooks
//  10. deferred destroys (Object::Destroy)
//
// Focus, pause and low-memory notifications and quit are delivered between frames: called
// during a frame they wait until the frame ends; between frames they are delivered at once.
// Only the main thread may call into the engine.
#include <functional>
#include <string>
#include <memory>

#include "platform/engine/core/Clock.h"

namespace Zemble {

// FixedStep hooks run once per fixed step, after the FixedUpdate callbacks (the physics step).
enum class FramePhase { FrameStart = 0, BeforeUpdate, AfterUpdate, AfterLateUpdate, Render, EndOfFrame, FixedStep };

// Application notifications that engine parts (Application, audio ...) can listen to.
enum class EngineNotification { Focus = 0, Pause, LowMemory, Quit };

// The two steps of an orderly exit, after the quit notices: subsystems first drop their
// in-flight work (downloads, loads, tasks) while the engine still stands, then, after the
// teardown and the preferences' save, the engine's services stop (the request worker joins).
enum class ShutdownStage { DropWork = 0, StopServices };

class Engine {
public:
    // The real-time source (default: SystemClock). Setting a clock restarts the start-up time.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& clock();
    // Seconds on the clock since the engine (re)started.
    static double RealtimeSinceStartup();

    static void Step();
    static bool InFrame() { return inFrame_; }
    // Everything is torn down (OnDisable/OnDestroy run), scenes, hooks, coroutines, time and
    // the clock reset. Scene registrations are dropped too. Generation() counts resets, so a
    // part that registers hooks lazily can tell that it must register again.
    static void Reset();
    static int Generation() { return generation_; }

    // Per-frame hooks; exceptions are logged and do not stop the frame. Removing a hook that
    // is not registered does nothing. A hook added during its own phase runs from the next frame.
    static int AddFrameHook(FramePhase phase, std::function<void()> hook);
    static void RemoveFrameHook(int handle);

    // The GUI pass driver gets a function that runs every OnGUI once; it may call it once per
    // GUI event. Null restores the default (one call per frame).
    using GUIDriver = std::function<void(const std::function<void()>& runOnGUI)>;
    static void SetGUIDriver(GUIDriver driver);

    static void SetApplicationFocus(bool hasFocus);
    static void SetApplicationPause(bool paused);
    static void NotifyLowMemory();
    static bool HasFocus() { return hasFocus_; }
    static bool IsPaused() { return paused_; }
    // Listeners for the notifications above (bool: the new state; LowMemory and Quit: false).
    static int AddNotificationListener(EngineNotification kind, std::function<void(bool)> listener);
    static void RemoveNotificationListener(int handle);

    // Quit: a request is remembered (QuitRequested) for the loop that drives the engine; Quit()
    // delivers OnApplicationQuit and the Quit notification once, then tears everything down
    // and saves the player preferences. A pause saves them too, and so does the end of every
    // frame in which they changed.
    static void RequestQuit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static void Quit();
    // Registers a step of the exit for the whole process (kept across Reset); steps of one
    // stage run in the reverse order of registration. Registering the same key again replaces
    // the step.
    static void AddShutdownStep(ShutdownStage stage, const std::string& key, std::function<void()> step);
    // Runs both stages now (Quit does; also for tests and embedders that stop without Quit).
    static void RunShutdownSteps(ShutdownStage stage);

private:
    static inline bool inFrame_ = false;
    static inline bool hasFocus_ = true;
    static inline bool paused_ = false;
    static inline bool quitRequested_ = false;
    static inline int generation_ = 0;
};

} // namespace Zemble
