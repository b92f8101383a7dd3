#pragma once
// The render modules' main-thread scheduler: frame listeners run once per update until
// removed, tasks posted from any thread run in the next update, and routines run on the
// pipeline engine. The render engine drives Update once per frame while it reports itself
// running; the server connection uses it as its NetTaskScheduler.
#include <functional>
#include <list>
#include <memory>

#include "framework/core/MainThreadQueue.h"
#include "net/NetTaskScheduler.h"
#include "platform/engine/core/Coroutine.h"

namespace Vesk::Rendering::SRP::Modules {

class SRPScheduler final : public NetTaskScheduler {
public:
    using Task = std::function<void()>;
    using ListenerHandle = NetTaskScheduler::ListenerHandle;
    // Starts a routine on the pipeline engine component and returns its handle.
    using RoutineRunner = std::function<Zemble::CoroutineHandle(Zemble::Coroutine routine)>;
    using RoutineStopper = std::function<void()>;

    // Made on first use (start-up installs it as the server connection's scheduler).
    static SRPScheduler& Instance();

    void Initialize();
    void Dispose();
    bool IsInitialized() const { return isInitialized_; }

    ListenerHandle AddFrameListener(Task task) override;
    void RemoveFrameListener(const ListenerHandle& handle) override;
    void PostTask(Task task) override;

    // One pass: every frame listener in order of registration (a failing one is logged and
    // removed for good), then the tasks posted before the pass, in posting order (a failing
    // one is logged and the next runs). Main thread only.
    void Update();

    // A running state of the scheduler's own and a frame hook that calls EngineUpdate, for
    // programs without the render pipeline (tools, tests); the client's pipeline engine ticks
    // Update itself through the modules' load hook.
    static void SetEngineRunning(bool running);
    static bool IsEngineRunning();
    // Update, while the engine reports itself running.
    void EngineUpdate();
    // Registers EngineUpdate as a frame hook of the engine (again after an engine reset).
    static void DriveFromFrameLoop();
    static void StopDrivingFromFrameLoop();

    // The pipeline engine component provides the routine runner while it exists.
    static void SetRoutineHost(RoutineRunner runner, RoutineStopper stopAll);
    // Without the engine component nothing runs and the handle is empty.
    Zemble::CoroutineHandle RunCoroutine(Zemble::Coroutine routine);

    int FrameListenerCount() const;
    int PostedTaskCount() const;

private:
    struct Listener {
        Task task;
        bool removed = false;
    };

    SRPScheduler() = default;
    static void LogFailure(const std::exception& error);

    bool isInitialized_ = false;
    std::list<std::shared_ptr<Listener>> frameTasks_;
    int walking_ = 0;  // walks in progress: a listener may start another one
    Takrel::MainThreadQueue queue_;
};

} // namespace Vesk::Rendering::SRP::Modules
