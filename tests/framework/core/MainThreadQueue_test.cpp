/*
 * Checks how tasks posted from several threads reach the thread that runs them. Post puts a task
 * in a waiting list, TakePosted moves that list to the end of the batch, and RunBatch hands the
 * batch's tasks to a runner given by the caller. A posted task therefore runs only after a take
 * followed by a run, which lets the tests decide which posts belong to which run.
 */
#include "framework/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using Takrel::MainThreadQueue;

TEST(MainThreadQueueTest, PostedTasksRunBeforeTheFramesOwnWorkInPostingOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.AddToBatch([&] { ran.push_back(0); });  // left over from a batch that was not run
    queue.Post([&] { ran.push_back(1); });
    queue.Post([&] { ran.push_back(2); });
    queue.TakePosted();
    queue.AddToBatch([&] { ran.push_back(3); });
    EXPECT_EQ(queue.PostedCount(), 0u);
    EXPECT_EQ(queue.BatchCount(), 4u);
    queue.RunBatch([](MainThreadQueue::Task& task) { task(); });
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(queue.BatchCount(), 0u);
}

TEST(MainThreadQueueTest, ATaskThatPostsOrClearsDuringTheRunLeavesTheRestToTheirTurn) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] {
        ran.push_back(1);
        queue.Post([&] { ran.push_back(9); });  // posted during the run: the next batch
    });
    // ClearBatch drops task 3 for good: the second run adds only 9, the task that was posted and
    // not yet taken.
    queue.Post([&] {
        ran.push_back(2);
        queue.ClearBatch();
    });
    queue.Post([&] { ran.push_back(3); });
    queue.TakePosted();
    queue.RunBatch([](MainThreadQueue::Task& task) { task(); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.PostedCount(), 1u);
    queue.TakePosted();
    queue.RunBatch([](MainThreadQueue::Task& task) { task(); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 9}));
}

TEST(MainThreadQueueTest, TasksPostedFromManyThreadsAreAllTakenOnce) {
    MainThreadQueue queue;
    // A plain int is enough, because the posting threads only queue the increment and RunBatch
    // performs it on this thread.
    int count = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < 500; ++i) queue.Post([&] { ++count; });
        });
    // The main thread takes and runs while the others still post.
    for (int round = 0; round < 50; ++round) {
        queue.TakePosted();
        queue.RunBatch([](MainThreadQueue::Task& task) { task(); });
    }
    // After the joins no post can still arrive, so one last take and run brings the count to 4 *
    // 500 = 2000.
    for (auto& poster : posters) poster.join();
    queue.TakePosted();
    queue.RunBatch([](MainThreadQueue::Task& task) { task(); });
    EXPECT_EQ(count, 2000);
}

TEST(MainThreadQueueTest, DroppedTasksAreDestroyedOutsideTheLock) {
    MainThreadQueue queue;
    // A task whose captured state posts again when destroyed: under the lock this deadlocks.
    struct PostsOnDestruction {
        explicit PostsOnDestruction(MainThreadQueue& target) : queue(target) {}
        ~PostsOnDestruction() { queue.Post([] {}); }
        MainThreadQueue& queue;
    };
    auto holder = std::make_shared<PostsOnDestruction>(queue);
    queue.Post([holder] {});
    // The queued lambda now holds the last reference, so DropPosted triggers the destructor and
    // its new post is the one counted below.
    holder.reset();
    queue.DropPosted();
    EXPECT_EQ(queue.PostedCount(), 1u);
}

} // namespace
