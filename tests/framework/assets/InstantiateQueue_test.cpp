// The instantiation queue: one budget per queue for direct and queued clones, priorities, and
// a failing callback that does not stop the queue.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "PoolTestFixture.h"
#include "framework/assets/InstantiateQueue.h"
#include "framework/assets/PrefabPool.h"
#include "framework/core/Scheduler.h"

using namespace Takrel;

namespace {

// Fixture for the queue tests. Each one drives the queue with frames.Step() and judges it by the
// names its callbacks left in made.
class InstantiateQueueTest : public pools_test::PoolsTest {
protected:
    // A template of this name (names tell clones apart).
    Zemble::GameObject* Template(const std::string& name) { return Zemble::GameObject::CreateTemplate(name); }

    // One entry per callback that ran, in call order, so its size counts the callbacks and its
    // content shows the clone order.
    std::vector<std::string> made;
    InstantiateQueue::Callback Record() {
        // The lambda captures the fixture, so it must not run after the test object is gone. A
        // null clone is recorded as "null" and not dereferenced.
        return [this](Zemble::GameObject* clone) { made.push_back(clone ? clone->name() : "null"); };
    }
};

TEST_F(InstantiateQueueTest, DirectAndQueuedClonesShareOneBudgetPerFrame) {
    auto queue = InstantiateQueue::New();
    EXPECT_EQ(queue->InstantiateCountPerFrame(), 1);
    auto* a = Template("A");
    queue->Instantiate(a, 0, Record());
    queue->Instantiate(a, 0, Record());
    queue->Instantiate(a, 0, Record());
    EXPECT_EQ(made.size(), 1u) << "the first one is cloned at once";
    EXPECT_EQ(queue->PendingCount(), 2);
    // With a budget of 1, the first request was cloned directly and two wait. This step finds the
    // budget spent and clones nothing; the next one clones one of the two.
    frames.Step();
    EXPECT_EQ(made.size(), 1u) << "this frame's budget went to the direct clone";
    // The count is back at 0 once a step ends, which is what gives later direct requests and the
    // next step a fresh budget.
    EXPECT_EQ(queue->InstantiatedCount(), 0);
    frames.Step();
    EXPECT_EQ(made.size(), 2u);
    // A direct request after a step uses the next step's budget.
    queue->Instantiate(a, 0, Record());
    EXPECT_EQ(made.size(), 3u);
    frames.Step();
    EXPECT_EQ(made.size(), 3u);
    frames.Step();
    EXPECT_EQ(made.size(), 4u);
    EXPECT_EQ(queue->PendingCount(), 0);
    EXPECT_EQ(made[0], "A(Clone)");
}

TEST_F(InstantiateQueueTest, WaitingTasksAreClonedHighestPriorityFirst) {
    auto queue = InstantiateQueue::New();
    // Without this clone P1 would find budget left and be cloned at once, ahead of P5, whatever
    // its priority.
    queue->Instantiate(Template("First"), 0, Record());  // takes the budget
    for (auto [name, priority] : std::vector<std::pair<const char*, int>>{{"P1", 1}, {"P5", 5}, {"P3", 3}, {"Pm2", -2}})
        queue->Instantiate(Template(name), priority, Record());
    // Six steps cover it: the first has no budget left, the next four clone one task each, and one
    // is spare.
    frames.Step(6);
    EXPECT_EQ(made, (std::vector<std::string>{"First(Clone)", "P5(Clone)", "P3(Clone)", "P1(Clone)", "Pm2(Clone)"}));
}

TEST_F(InstantiateQueueTest, BudgetChangesTakeEffectAtTheNextStep) {
    auto queue = InstantiateQueue::New();
    queue->SetInstantiateCountPerFrame(0);
    auto* a = Template("A");
    for (int i = 0; i < 10; ++i) queue->Instantiate(a, 0, Record());
    frames.Step(3);
    EXPECT_EQ(made.size(), 0u) << "a budget of 0 queues everything";
    queue->SetInstantiateCountPerFrame(4);
    frames.Step();
    EXPECT_EQ(made.size(), 4u);
    queue->Instantiate(a, 0, Record());  // direct, while 6 wait
    EXPECT_EQ(made.size(), 5u);
    // One direct clone plus three queued ones make up the budget of 4, so made goes from 5 to 8
    // and three tasks still wait.
    frames.Step();
    EXPECT_EQ(made.size(), 8u) << "the direct clone used one of this step's four";
}

TEST_F(InstantiateQueueTest, QueuesHaveTheirOwnBudgets) {
    auto one = InstantiateQueue::New();
    auto two = InstantiateQueue::New();
    auto* a = Template("A");
    one->SetInstantiateCountPerFrame(0);
    two->SetInstantiateCountPerFrame(0);
    for (int i = 0; i < 3; ++i) {
        one->Instantiate(a, 0, Record());
        two->Instantiate(a, 0, Record());
    }
    one->SetInstantiateCountPerFrame(1);
    two->SetInstantiateCountPerFrame(1);
    // Each queue clones one of its three tasks, so a step adds two names. A budget shared between
    // queues would add only one.
    frames.Step();
    EXPECT_EQ(made.size(), 2u);
    frames.Step();
    EXPECT_EQ(made.size(), 4u);
}

TEST_F(InstantiateQueueTest, FailingCallbackEndsTheFrameButNotTheQueue) {
    auto queue = InstantiateQueue::New();
    queue->SetInstantiateCountPerFrame(0);
    auto* a = Template("A");
    // Priority 9 puts the throwing task first, so both others are still waiting when it fails.
    queue->Instantiate(a, 9, [](Zemble::GameObject*) { throw std::runtime_error("callback failed"); });
    queue->Instantiate(a, 1, Record());
    queue->Instantiate(a, 1, Record());
    // A budget of 3 would cover all three tasks, so only the exception can explain why nothing is
    // recorded in this step.
    queue->SetInstantiateCountPerFrame(3);
    frames.Step();
    EXPECT_EQ(made.size(), 0u) << "the rest waits for the next frame";
    EXPECT_EQ(queue->InstantiatedCount(), 0);
    // Two and not three: the failed task has left the queue and is not tried again.
    EXPECT_EQ(queue->PendingCount(), 2);
    frames.Step();
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(InstantiateQueueTest, NullTemplateGivesNullAndStillCounts) {
    auto queue = InstantiateQueue::New();
    queue->Instantiate(nullptr, 0, Record());
    EXPECT_EQ(made, std::vector<std::string>{"null"});
    // The null request used up the budget of 1 although no object was made.
    EXPECT_EQ(queue->InstantiatedCount(), 1);
    EXPECT_EQ(LogCount("Try to Instantiate a null Prefab."), 1);
    // A missing callback is refused when the request is made. The budget is already spent here, so
    // a task that was merely queued would not throw yet.
    EXPECT_THROW(queue->Instantiate(Template("A"), 0, nullptr), Zemble::ArgumentNullException);
}

TEST_F(InstantiateQueueTest, DestroyedQueueLeavesTheFrameLoop) {
    // The counts are compared with this starting value, so listeners that belong to others do not
    // matter.
    size_t listeners = Scheduler::FrameListenerCount();
    {
        auto queue = InstantiateQueue::New();
        EXPECT_EQ(Scheduler::FrameListenerCount(), listeners + 1);
        InstantiateQueue::SetGlobal(queue);
    }
    EXPECT_EQ(Scheduler::FrameListenerCount(), listeners + 1) << "Global keeps its queue alive";
    // The local pointer is gone by now, so this drops the last owner, and the queue's listener
    // goes with it.
    InstantiateQueue::SetGlobal(nullptr);
    EXPECT_EQ(Scheduler::FrameListenerCount(), listeners);
    // A listener left behind by the dead queue would be called in this step.
    frames.Step();
}

} // namespace
