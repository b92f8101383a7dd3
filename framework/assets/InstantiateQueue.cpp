#include "framework/assets/InstantiateQueue.h"

#include <exception>

#include "framework/assets/PrefabPool.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/base/Errors.h"

namespace Takrel {

namespace {

Logger& logger() {
    static Logger& l = LogSystem::GetLogger("InstantiateQueue");
    return l;
}

std::shared_ptr<InstantiateQueue>& GlobalSlot() {
    static std::shared_ptr<InstantiateQueue> slot;
    return slot;
}

} // namespace

const InstantiateQueue::TaskComparer& InstantiateQueue::TaskComparer::Default() {
    static const TaskComparer comparer;
    return comparer;
}

InstantiateQueue::InstantiateQueue()
    : pendingTasks_([](const Task& x, const Task& y) { return TaskComparer::Default().Compare(x, y); }) {
    updateHandle_ = Scheduler::AddFrameListener([this] { Update(); });
}

InstantiateQueue::~InstantiateQueue() {
    if (Scheduler::HasFrameListener(updateHandle_)) Scheduler::RemoveFrameListener(updateHandle_);
    updateHandle_.reset();
}

void InstantiateQueue::Instantiate(Zemble::GameObject* prefab, int32_t priority, Callback callback) {
    if (!callback) throw Zemble::ArgumentNullException("Value cannot be null. (Parameter 'callback')");
    if (instantiatedCount_ < instantiateCountPerFrame_) {
        Zemble::GameObject* clone = PrefabPool::Instance().Instantiate(prefab);
        ++instantiatedCount_;
        callback(clone);
        return;
    }
    pendingTasks_.Push(Task{Zemble::Ref<Zemble::GameObject>(prefab), std::move(callback), priority});
}

void InstantiateQueue::Update() {
    // A failing callback ends this frame's work; the counter is cleared and the rest waits
    // for the next frame. The failure is logged here rather than passed on, because the
    // scheduler drops a listener that fails and the queue would never run again.
    try {
        while (pendingTasks_.Count() > 0 && instantiatedCount_ < instantiateCountPerFrame_) {
            Task task = pendingTasks_.Pop();
            Zemble::GameObject* clone = PrefabPool::Instance().Instantiate(task.Prefab.get());
            ++instantiatedCount_;
            task.Callback(clone);
        }
    } catch (const std::exception& error) {
        instantiatedCount_ = 0;
        logger().LogError(error);
        return;
    }
    instantiatedCount_ = 0;
}

const std::shared_ptr<InstantiateQueue>& InstantiateQueue::Global() { return GlobalSlot(); }
void InstantiateQueue::SetGlobal(std::shared_ptr<InstantiateQueue> queue) { GlobalSlot() = std::move(queue); }

} // namespace Takrel
