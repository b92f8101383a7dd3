#pragma once
// Limits how many templates are cloned per frame. A request is cloned at once while this
// frame's budget lasts, otherwise it waits in a priority queue (highest priority first) that
// the per-frame step works off within the same budget. Direct and queued clones draw on one
// counter, which only the end of the per-frame step clears. Main thread only.
//
//   auto queue = std::make_shared<InstantiateQueue>();
//   queue->SetInstantiateCountPerFrame(2);
//   queue->Instantiate(prefab, 5, [](Zemble::GameObject* clone) { ... });
#include <compare>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/PriorityQueue.h"
#include "framework/core/Scheduler.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class InstantiateQueue {
public:
    using Callback = std::function<void(Zemble::GameObject*)>;

    struct Task {
        Zemble::Ref<Zemble::GameObject> Prefab;
        std::function<void(Zemble::GameObject*)> Callback;
        int32_t Priority = 0;
        // Tasks order by priority alone.
        friend bool operator==(const Task& a, const Task& b) { return a.Priority == b.Priority; }
        friend auto operator<=>(const Task& a, const Task& b) { return a.Priority <=> b.Priority; }
    };

    class TaskComparer {
    public:
        static const TaskComparer& Default();
        int Compare(const Task& x, const Task& y) const { return x.Priority < y.Priority ? -1 : (x.Priority > y.Priority ? 1 : 0); }
    };

    InstantiateQueue();
    ~InstantiateQueue();
    InstantiateQueue(const InstantiateQueue&) = delete;
    InstantiateQueue& operator=(const InstantiateQueue&) = delete;

    // The scripts' New.
    static std::shared_ptr<InstantiateQueue> New() { return std::make_shared<InstantiateQueue>(); }

    // Clones now (the callback runs before this returns) or queues. `callback` must not be null.
    void Instantiate(Zemble::GameObject* prefab, int32_t priority, Callback callback);

    int32_t InstantiateCountPerFrame() const { return instantiateCountPerFrame_; }
    void SetInstantiateCountPerFrame(int32_t value) { instantiateCountPerFrame_ = value; }

    // A shared queue slot for the scripts; empty until set.
    static const std::shared_ptr<InstantiateQueue>& Global();
    static void SetGlobal(std::shared_ptr<InstantiateQueue> queue);

    // Diagnostics and tests.
    int PendingCount() const { return pendingTasks_.Count(); }
    int32_t InstantiatedCount() const { return instantiatedCount_; }

    // The per-frame step.
    void Update();

private:
    Scheduler::FrameListenerHandle updateHandle_;
    int32_t instantiatedCount_ = 0;
    int32_t instantiateCountPerFrame_ = 1;
    PriorityQueue<Task> pendingTasks_;
};

} // namespace Takrel
