#pragma once
// The one place where work is handed to the main thread. Per frame, on the persistent
// "Scheduler" object, in this order:
//   1. frame listeners, in the order added (a listener may remove itself or others; one that
//      throws is logged at Error and dropped);
//   2. posted tasks (PostTask, from any thread), moved under the lock in posting order;
//   3. next-frame tasks (Delay(task)), in call order;
//   4. due delayed tasks (Delay(task, seconds of real time)), in call order;
//   then the tasks of 2-4 run one after another; one that throws is logged and the rest run.
// A task scheduled by a listener runs in the same frame; one scheduled by a task, or posted
// after step 2, runs in the next. Delays count real time since start-up: time scale and pause
// do not hold them back.
#include <functional>
#include <memory>

#include "framework/core/CallbackList.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class Scheduler : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(Scheduler, Zemble::ScriptBehaviour)
public:
    using Task = std::function<void()>;
    using FrameListeners = detail::CallbackList<Task>;
    // The list node that holds a listener; valid until the listener leaves the list.
    using FrameListenerHandle = std::shared_ptr<FrameListeners::Node>;

    // A delayed task: due at Time, seconds of real time since start-up.
    struct DelayTime {
        float Time = 0.0f;
        std::function<void()> Task;
    };

    // The live instance, made on first use (a persistent game object named "Scheduler") while
    // the engine runs; null when it cannot be made.
    static Scheduler* Instance();

    static FrameListenerHandle AddFrameListener(Task listener);
    // Throws InvalidOperationException for a handle that is no longer listed (removed, dropped
    // after a failure, or cleared), ArgumentNullException for an empty one.
    static void RemoveFrameListener(const FrameListenerHandle& handle);
    // Whether the handle's listener is still listed.
    static bool HasFrameListener(const FrameListenerHandle& handle);

    // The only operation callable from any thread.
    static void PostTask(Task task);
    static void Delay(Task task);
    // Zero and negative delays are due at the next check.
    static void Delay(Task task, float time);

    // Starts the routine on the persistent instance (it outlives scene loads and the caller's
    // object); an empty handle when no instance can be made.
    static Zemble::CoroutineHandle RunCoroutine(Zemble::Coroutine routine);
    static void StopShcCoroutine(const Zemble::CoroutineHandle& handle);

    // Drops every listener and pending task (other subsystems' listeners too).
    static void Clear();

    // Counts, for diagnostics and tests.
    static std::size_t FrameListenerCount();
    static std::size_t PendingTaskCount();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void FramePass();
};

} // namespace Takrel
