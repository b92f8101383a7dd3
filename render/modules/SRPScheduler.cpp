/*
 * Runs main-thread work in passes: first a walk over the frame listeners, then a batch of posted
 * tasks. During a walk, removal only flags a listener, and the outermost walk erases the flagged
 * ones, so nested passes keep valid list positions. The frame hook reaches Update through
 * EngineUpdate, which checks the running flag first. Coroutines go to a runner set through
 * SetRoutineHost and guarded by its own mutex.
 */
#include "render/modules/SRPScheduler.h"

#include <atomic>
#include <mutex>
#include <typeinfo>

#include "platform/engine/core/Application.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/base/Errors.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
std::atomic<bool> engineRunning{false};
// Zero means that no hook is held. A nonzero id counts only while frameHookGeneration equals the
// engine's current generation.
int frameHook = 0;
int frameHookGeneration = -1;

struct RoutineHost {
    std::mutex mutex;
    SRPScheduler::RoutineRunner runner;
    SRPScheduler::RoutineStopper stopAll;
};
RoutineHost& routineHost() {
    static RoutineHost host;
    return host;
}
} // namespace

SRPScheduler& SRPScheduler::Instance() {
    // The instance is not deleted here, so the reference stays valid after Dispose. This block
    // runs once, so after Dispose only Initialize sets the flag again.
    static SRPScheduler* instance = [] {
        auto* made = new SRPScheduler();
        made->isInitialized_ = true;
        return made;
    }();
    return *instance;
}

void SRPScheduler::Initialize() { isInitialized_ = true; }

void SRPScheduler::Dispose() {
    if (!isInitialized_) return;
    isInitialized_ = false;
    RoutineStopper stopAll;
    {
        // The stopper is copied under the lock and called outside it, because one that came back
        // into SetRoutineHost would otherwise wait on a mutex its own thread holds.
        std::lock_guard lock(routineHost().mutex);
        stopAll = routineHost().stopAll;
    }
    // Routines run on the pipeline engine component, which only exists in play mode.
    if (stopAll && Zemble::Application::isPlaying()) stopAll();
    // The flags reach a walk in progress, which then skips the listeners still ahead of it
    // although the list is not emptied yet.
    for (auto& listener : frameTasks_) listener->removed = true;
    if (walking_) {
        // Emptied at the end of the walk that is running now.
    } else {
        frameTasks_.clear();
    }
    queue_.ClearBatch();
    queue_.DropPosted();
}

NetTaskScheduler::ListenerHandle SRPScheduler::AddFrameListener(Task task) {
    auto listener = std::make_shared<Listener>();
    listener->task = std::move(task);
    frameTasks_.push_back(listener);
    return listener;
}

void SRPScheduler::RemoveFrameListener(const ListenerHandle& handle) {
    if (!handle) return;
    // The cast is unchecked, so the handle must be one that AddFrameListener returned.
    auto* target = static_cast<Listener*>(handle.get());
    target->removed = true;
    // A walk in progress skips the node and erases it when it ends.
    if (walking_) return;
    frameTasks_.remove_if([target](const std::shared_ptr<Listener>& listener) { return listener.get() == target; });
}

void SRPScheduler::PostTask(Task task) {
    queue_.Post(std::move(task));
}

void SRPScheduler::LogFailure(const std::exception& error) {
    std::string type = typeid(error).name();
    if (auto* own = dynamic_cast<const Zemble::Exception*>(&error)) type = own->TypeName();
    Zemble::Debug::LogError(type + ": " + error.what());
}

void SRPScheduler::Update() {
    ++walking_;
    for (auto it = frameTasks_.begin(); it != frameTasks_.end();) {
        // No node is erased during the walk, so this position holds whatever the task does. With
        // listeners A and B, one added by A still runs in this pass, while one added by B waits
        // for the next, since next is already the end.
        auto next = std::next(it);
        std::shared_ptr<Listener> listener = *it;  // alive even if it removes itself
        if (!listener->removed) {
            try {
                listener->task();
            } catch (const std::exception& error) {
                LogFailure(error);
                listener->removed = true;
            }
        }
        it = next;
    }
    // Only the outermost walk erases: an inner one would pull nodes from under its cursor.
    if (--walking_ == 0)
        frameTasks_.remove_if([](const std::shared_ptr<Listener>& listener) { return listener->removed; });

    // Taking the batch after the walk means that a task posted by a listener is already queued at
    // this point.
    queue_.TakePosted();
    queue_.RunBatch([](Task& task) {
        try {
            task();
        } catch (const std::exception& error) {
            LogFailure(error);
        }
    });
}

void SRPScheduler::SetEngineRunning(bool running) { engineRunning.store(running); }
bool SRPScheduler::IsEngineRunning() { return engineRunning.load(); }

void SRPScheduler::EngineUpdate() {
    if (IsEngineRunning()) Update();
}

void SRPScheduler::SetRoutineHost(RoutineRunner runner, RoutineStopper stopAll) {
    std::lock_guard lock(routineHost().mutex);
    routineHost().runner = std::move(runner);
    routineHost().stopAll = std::move(stopAll);
}

Zemble::CoroutineHandle SRPScheduler::RunCoroutine(Zemble::Coroutine routine) {
    RoutineRunner runner;
    {
        std::lock_guard lock(routineHost().mutex);
        runner = routineHost().runner;
    }
    if (!runner) return {};
    return runner(std::move(routine));
}

void SRPScheduler::DriveFromFrameLoop() {
    Instance();  // installed as the connection's scheduler from now on
    // A second call in the same generation keeps the existing hook, so Update is not driven twice
    // a frame. After an engine reset the generations differ and a new hook is added.
    if (frameHook != 0 && frameHookGeneration == Zemble::Engine::Generation()) return;
    frameHook = Zemble::Engine::AddFrameHook(Zemble::FramePhase::AfterUpdate, [] { SRPScheduler::Instance().EngineUpdate(); });
    frameHookGeneration = Zemble::Engine::Generation();
}

void SRPScheduler::StopDrivingFromFrameLoop() {
    if (frameHook != 0 && frameHookGeneration == Zemble::Engine::Generation()) Zemble::Engine::RemoveFrameHook(frameHook);
    frameHook = 0;
    frameHookGeneration = -1;
}

int SRPScheduler::FrameListenerCount() const {
    // Flagged listeners stay in the list until the walk ends, so its size could be too high.
    int count = 0;
    for (const auto& listener : frameTasks_)
        if (!listener->removed) ++count;
    return count;
}

int SRPScheduler::PostedTaskCount() const {
    return static_cast<int>(queue_.PostedCount());
}

} // namespace Vesk::Rendering::SRP::Modules
