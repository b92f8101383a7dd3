#pragma once
// The main-thread pump for the callbacks of the maker's Android library. Java calls our
// listener proxies on its own threads; they only post a task here, and the task runs on the
// main thread in the next frame. Per frame, on the persistent "Scheduler" object:
//   1. frame listeners, in the order added (one that fails is logged and dropped);
//   2. posted tasks (PostTask, from any thread), moved under the lock in posting order;
//   3. next-frame tasks (Delay(task)), in call order;
//   4. due delayed tasks (Delay(task, seconds of real time)), in call order;
//   then the tasks of 2-4 run one after another; one that fails is logged and the rest run.
// The queues are separate from Takrel::Scheduler's, so the bridge does not depend on anybody
// else's frame work, and there is no Clear. Every bridge class calls CheckInstance before it
// hands a listener to Java: making the component clears the queues, so it must exist before the
// first callback can arrive.
#include <functional>
#include <memory>

#include "framework/core/CallbackList.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class SdkScheduler : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SdkScheduler, Zemble::ScriptBehaviour)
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

    // The live instance (CheckInstance first); null while the engine does not play.
    static SdkScheduler* Instance();
    // Makes the persistent "Scheduler" object with this component when there is no live one
    // and the engine plays. Main thread only; elsewhere it does nothing.
    static void CheckInstance();

    static FrameListenerHandle AddFrameListener(Task listener);
    // Throws InvalidOperationException for a handle that is no longer listed, and
    // ArgumentNullException for an empty one.
    static void RemoveFrameListener(const FrameListenerHandle& handle);

    // Starts the routine on the instance; an empty handle when there is none.
    static Zemble::CoroutineHandle RunCoroutine(Zemble::Coroutine routine);

    // The only operation callable from any thread.
    static void PostTask(Task task);
    static void Delay(Task task);
    static void Delay(Task task, float time);

    // Runs the tasks gathered for this frame (the last step of the frame pass).
    static void Executing();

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
