#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "platform/engine/base/Errors.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/JobWorkers.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/jobs/NativeList.h"

using namespace Zemble;

namespace {

class JobsTest : public ::testing::Test {
protected:
    void TearDown() override { Jobs::SetInlineMode(false); }
};

// Counts the visits of every index.
struct CountVisits {
    NativeArray<int> visits;
    void Execute(int index) { ++visits[index]; }
    void Declare(JobAccess& access) const { access.Write(visits); }
};

// values[i] = values[i] * factor + add: applied in a different order, a chain gives other numbers.
struct Affine {
    NativeArray<long> values;
    long factor;
    long add;
    void Execute(int index) { values[index] = values[index] * factor + add; }
    void Declare(JobAccess& access) const { access.Write(values); }
};

// Sums one array into a one-element array.
struct Sum {
    NativeArray<long> input;
    NativeArray<long> output;
    void Execute() {
        long total = 0;
        for (int i = 0; i < input.Length(); ++i) total += static_cast<const NativeArray<long>&>(input)[i];
        output[0] = total;
    }
    void Declare(JobAccess& access) const { access.Read(input).Write(output); }
};

// Waits until the test opens the gate; the main thread must open it before it waits on anything.
struct Gated {
    std::atomic<bool>* gate;
    NativeArray<int> output;
    void Execute() {
        while (!gate->load()) std::this_thread::yield();
        output[0] = 1;
    }
    void Declare(JobAccess& access) const { access.Write(output); }
};

struct Throws {
    NativeArray<int> values;
    void Execute(int index) { values[index + 1] = 1; }  // the last index runs past the end
};

// The results of a small job graph: two chains joined by a sum.
std::vector<long> RunGraph(int length) {
    NativeArray<long> a(length, Allocator::TempJob);
    NativeArray<long> b(length, Allocator::TempJob);
    NativeArray<long> total(1, Allocator::TempJob);
    JobHandle a1 = Jobs::ScheduleParallelFor(Affine{a, 1, 3}, length, 7);
    JobHandle a2 = Jobs::ScheduleParallelFor(Affine{a, 5, -1}, length, 16, a1);
    JobHandle b1 = Jobs::ScheduleParallelFor(Affine{b, 1, 2}, length, 3);
    JobHandle b2 = Jobs::ScheduleParallelFor(Affine{b, 7, 1}, length, 64, b1);
    JobHandle both = JobHandle::CombineDependencies(a2, b2);
    JobHandle sumA = Jobs::Schedule(Sum{a, total}, both);
    sumA.Complete();
    std::vector<long> result = a.ToVector();
    std::vector<long> bs = b.ToVector();
    result.insert(result.end(), bs.begin(), bs.end());
    result.push_back(total[0]);
    a.Dispose();
    b.Dispose();
    total.Dispose();
    return result;
}

} // namespace

TEST_F(JobsTest, ParallelForVisitsEveryIndexExactlyOnce) {
    for (bool inlineMode : {false, true}) {
        Jobs::SetInlineMode(inlineMode);
        for (int count : {0, 1, 31, 32, 33, 1000}) {
            for (int batch : {1, 32, 1000}) {
                NativeArray<int> visits(count, Allocator::TempJob);
                Jobs::ScheduleParallelFor(CountVisits{visits}, count, batch).Complete();
                for (int i = 0; i < count; ++i)
                    ASSERT_EQ(visits[i], 1) << "count " << count << " batch " << batch << " index " << i;
                visits.Dispose();
            }
        }
    }
}

TEST_F(JobsTest, DependenciesOrderTheJobsAndInlineModeGivesThePoolsResult) {
    constexpr int kLength = 1000;
    std::vector<long> expected;
    for (int i = 0; i < kLength; ++i) expected.push_back((0 * 1 + 3) * 5 - 1);
    for (int i = 0; i < kLength; ++i) expected.push_back((0 * 1 + 2) * 7 + 1);
    expected.push_back(14 * kLength);

    // Repeated so that a missing wait would show up as a wrong number.
    for (int round = 0; round < 20; ++round) ASSERT_EQ(RunGraph(kLength), expected) << "round " << round;
    Jobs::SetInlineMode(true);
    EXPECT_EQ(RunGraph(kLength), expected);
}

TEST_F(JobsTest, AJobWaitsForWhatItDependsOnAndHandlesReportCompletion) {
    EXPECT_TRUE(JobHandle().IsCompleted());
    JobHandle().Complete();  // no job: nothing to do

    std::atomic<bool> gate{false};
    NativeArray<int> first(1, Allocator::TempJob);
    NativeArray<long> copied(1, Allocator::TempJob);
    JobHandle gated = Jobs::Schedule(Gated{&gate, first});
    // Reads `first` through a second job: it must not run before the gated one.
    struct CopyFirst {
        NativeArray<int> from;
        NativeArray<long> to;
        void Execute() { to[0] = static_cast<const NativeArray<int>&>(from)[0] + 10; }
        void Declare(JobAccess& access) const { access.Read(from).Write(to); }
    };
    JobHandle second = Jobs::Schedule(CopyFirst{first, copied}, gated);
    EXPECT_FALSE(gated.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    gate.store(true);
    second.Complete();
    EXPECT_TRUE(gated.IsCompleted());
    EXPECT_EQ(copied[0], 11);
    EXPECT_EQ(first[0], 1);  // completing the second job gave back the first one's array too
    first.Dispose();
    copied.Dispose();
}

TEST_F(JobsTest, InlineModeRunsJobsOnTheMainThreadWhenScheduled) {
    Jobs::SetInlineMode(true);
    struct RecordThread {
        NativeArray<int> ranHere;
        std::thread::id main;
        void Execute() { ranHere[0] = std::this_thread::get_id() == main ? 1 : 2; }
        void Declare(JobAccess& access) const { access.Write(ranHere); }
    };
    NativeArray<int> ranHere(1, Allocator::TempJob);
    JobHandle handle = Jobs::Schedule(RecordThread{ranHere, std::this_thread::get_id()});
    EXPECT_TRUE(handle.IsCompleted());
    // Still the job's until completed (the guard stands in checked builds only).
    if (ZEMBLE_JOBS_CHECKED) { EXPECT_THROW(ranHere[0], InvalidOperationException); }
    handle.Complete();
    EXPECT_EQ(ranHere[0], 1);
    ranHere.Dispose();
}

TEST_F(JobsTest, MainThreadAccessToAJobsArraysThrowsUntilTheJobIsCompleted) {
    if (!NativeContainerSafety::kChecked) GTEST_SKIP() << "the access guard is on in checked builds only";
    for (bool inlineMode : {false, true}) {
        Jobs::SetInlineMode(inlineMode);
        NativeArray<long> input(4, Allocator::TempJob);
        NativeArray<long> output(1, Allocator::TempJob);
        NativeList<int> list(Allocator::Persistent);
        list.Add(1);
        struct UsesList {
            NativeList<int> list;
            void Execute() {}
            void Declare(JobAccess& access) const { access.Read(list); }
        };
        struct GrowsList {
            NativeList<int> list;
            void Execute() { list.Add(list.Length()); }  // a single job may change the length
            void Declare(JobAccess& access) const { access.Write(list); }
        };
        NativeList<int> grown(Allocator::TempJob);
        JobHandle grows = Jobs::Schedule(GrowsList{grown});
        EXPECT_THROW(grown.Length(), InvalidOperationException);
        grows.Complete();
        EXPECT_EQ(grown.ToVector(), std::vector<int>{0});
        grown.Dispose();

        JobHandle sum = Jobs::Schedule(Sum{input, output});
        JobHandle reader = Jobs::Schedule(UsesList{list});
        const NativeArray<long>& readInput = input;
        const NativeArray<long>& readOutput = output;

        EXPECT_NO_THROW(readInput[0]);                               // both only read it
        EXPECT_THROW(input[0] = 5, InvalidOperationException);       // writing what a job reads
        EXPECT_THROW(readOutput[0], InvalidOperationException);      // reading what a job writes
        EXPECT_THROW(output.AsSpan(), InvalidOperationException);
        EXPECT_THROW(output.ToVector(), InvalidOperationException);
        EXPECT_THROW(output.Dispose(), InvalidOperationException);   // refused in every build
        EXPECT_THROW(list.Add(2), InvalidOperationException);        // length changes too
        EXPECT_THROW(list.Resize(4), InvalidOperationException);
        EXPECT_NO_THROW(static_cast<const NativeList<int>&>(list)[0]);

        sum.Complete();
        reader.Complete();
        EXPECT_EQ(output[0], 0);
        input[0] = 5;
        list.Add(2);
        EXPECT_EQ(list.Length(), 2);
        input.Dispose();
        output.Dispose();
        list.Dispose();
    }
}

TEST_F(JobsTest, OnlyTheMainThreadSchedulesAndCompletes) {
    NativeArray<int> visits(4, Allocator::TempJob);
    JobHandle done = Jobs::ScheduleParallelFor(CountVisits{visits}, 4, 1);
    bool scheduleRefused = false, completeRefused = false, combineRefused = false;
    std::thread other([&] {
        try {
            Jobs::Schedule(Sum{});
        } catch (const InvalidOperationException&) {
            scheduleRefused = true;
        }
        try {
            done.Complete();
        } catch (const InvalidOperationException&) {
            completeRefused = true;
        }
        try {
            JobHandle::CombineDependencies(done, done);
        } catch (const InvalidOperationException&) {
            combineRefused = true;
        }
    });
    other.join();
    EXPECT_TRUE(scheduleRefused);
    EXPECT_TRUE(completeRefused);
    EXPECT_TRUE(combineRefused);

    // A job that schedules another gets the refusal back at Complete.
    struct SchedulesInside {
        void Execute() { Jobs::Schedule(SchedulesInside{}); }
    };
    EXPECT_THROW(Jobs::Schedule(SchedulesInside{}).Complete(), InvalidOperationException);

    done.Complete();
    visits.Dispose();
    EXPECT_THROW(Jobs::ScheduleParallelFor(CountVisits{}, -1, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(Jobs::ScheduleParallelFor(CountVisits{}, 4, 0), ArgumentOutOfRangeException);
    NativeArray<int> never;
    EXPECT_THROW(Jobs::Schedule(Sum{}, {}, JobAccess().Read(never)), InvalidOperationException);
}

TEST_F(JobsTest, AnExceptionInAJobIsRethrownOnceByComplete) {
    for (bool inlineMode : {false, true}) {
        Jobs::SetInlineMode(inlineMode);
        NativeArray<int> values(100, Allocator::TempJob);
        JobHandle failing = Jobs::ScheduleParallelFor(Throws{values}, 100, 8);
        JobHandle after = Jobs::ScheduleParallelFor(CountVisits{values}, 100, 8, failing);
        EXPECT_THROW(after.Complete(), IndexOutOfRangeException);
        failing.Complete();  // reported already
        EXPECT_EQ(values[99], 2);  // the failing batch wrote up to its bad index; the next job ran
        values.Dispose();

        // Growing a list from several workers at once would move memory under the others.
        struct GrowsInParallel {
            NativeList<int> list;
            void Execute(int index) { list.Add(index); }
        };
        NativeList<int> list(Allocator::TempJob);
        EXPECT_THROW(Jobs::ScheduleParallelFor(GrowsInParallel{list}, 4, 1).Complete(), InvalidOperationException);
        EXPECT_EQ(list.Length(), 0);
        list.Dispose();
    }
}

TEST_F(JobsTest, TheWorkerPoolHasHardwareThreadsLessOneAndRunsBlockingParallelLoops) {
    int hardware = static_cast<int>(std::thread::hardware_concurrency());
    EXPECT_EQ(Jobs::WorkerCount(), std::max(1, hardware - 1));
    EXPECT_EQ(JobWorkers(0).workerCount(), 1);

    for (bool inlineMode : {false, true}) {
        Jobs::SetInlineMode(inlineMode);
        for (int count : {0, 1, 33, 1000}) {
            std::vector<std::atomic<int>> visits(static_cast<std::size_t>(count));
            Jobs::ParallelFor(count, 32, [&](int begin, int end) {
                for (int i = begin; i < end; ++i) visits[static_cast<std::size_t>(i)].fetch_add(1);
            });
            for (int i = 0; i < count; ++i) ASSERT_EQ(visits[static_cast<std::size_t>(i)].load(), 1) << i;
        }
        // Batch ends near the top of the int range do not wrap.
        std::atomic<long long> covered{0};
        Jobs::ParallelFor(INT_MAX, 1 << 30, [&](int begin, int end) {
            EXPECT_LE(begin, end);
            covered.fetch_add(static_cast<long long>(end) - begin);
        });
        EXPECT_EQ(covered.load(), INT_MAX);
        EXPECT_THROW(Jobs::ParallelFor(10, 3, [](int begin, int) {
                         if (begin == 9) throw ArgumentException("group 3");
                     }),
                     ArgumentException);
    }
}

TEST_F(JobsTest, AParallelLoopReachesAsManyIdleWorkersAsItHasBatches) {
    // Each batch holds its thread until every batch has started: the loop ends only when the
    // caller and the workers woken one after another all joined it.
    const int batches = std::min(4, Jobs::WorkerCount() + 1);
    // Workers still watching the queue after the last test's loops take a small loop without
    // waking the sleeping ones (by design: woken, they would come when it is nearly done), so
    // fewer threads than batches would join it. They stop watching within a fraction of a
    // millisecond; the loop is for sleeping workers.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::atomic<int> started{0};
    std::atomic<bool> stranded{false};
    std::set<std::thread::id> threads;
    std::mutex threadsMutex;
    Jobs::ParallelFor(batches, 1, [&](int, int) {
        {
            std::lock_guard lock(threadsMutex);
            threads.insert(std::this_thread::get_id());
        }
        started.fetch_add(1);
        // Only a guard against hanging the suite when a batch never gets a thread.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (started.load() < batches)
            if (std::chrono::steady_clock::now() > giveUp) {
                stranded = true;
                return;
            }
    });
    EXPECT_FALSE(stranded.load());
    EXPECT_EQ(static_cast<int>(threads.size()), batches);
}

TEST_F(JobsTest, JobsThatCouldRaceOverAContainerMustDependOnEachOther) {
    if (!NativeContainerSafety::kChecked) GTEST_SKIP() << "the scheduling check is on in checked builds only";
    NativeArray<long> values(8, Allocator::TempJob);
    NativeArray<long> totals(2, Allocator::TempJob);
    NativeArray<long> other(1, Allocator::TempJob);
    JobHandle write = Jobs::ScheduleParallelFor(Affine{values, 2, 1}, 8, 4);
    EXPECT_THROW(Jobs::ScheduleParallelFor(Affine{values, 3, 0}, 8, 4), InvalidOperationException);  // two writers
    EXPECT_THROW(Jobs::Schedule(Sum{values, other}), InvalidOperationException);  // a reader of what is written

    JobHandle sum = Jobs::Schedule(Sum{values, totals}, write);  // ordered: fine
    JobHandle sumAgain = Jobs::Schedule(Sum{values, other}, write);  // readers together: fine
    // A dependency through a combined handle counts too.
    JobHandle rewrite = Jobs::ScheduleParallelFor(Affine{values, 1, 1}, 8, 4, JobHandle::CombineDependencies(sum, sumAgain));
    rewrite.Complete();
    EXPECT_EQ(totals[0], 8);   // 0 * 2 + 1 over 8 values
    EXPECT_EQ(other[0], 8);
    EXPECT_EQ(values[0], 2);   // then + 1
    // Once completed, the container is free for any new job.
    Jobs::ScheduleParallelFor(Affine{values, 3, 0}, 8, 4).Complete();
    EXPECT_EQ(values[7], 6);
    values.Dispose();
    totals.Dispose();
    other.Dispose();
}

namespace {

// Records the batches it is given; Execute would count each index on its own.
struct RecordsBatches {
    NativeArray<int> visits;
    NativeArray<int> batchEnds;
    void Execute(int index) { visits[index] += 100; }
    void ExecuteBatch(int begin, int end) {
        batchEnds[begin] = end;
        for (int i = begin; i < end; ++i) ++visits[i];
    }
    void Declare(JobAccess& access) const { access.Write(visits).Write(batchEnds); }
};

} // namespace

TEST_F(JobsTest, AJobThatExecutesBatchesGetsEachBatchOnce) {
    for (bool inlineMode : {true, false}) {
        Jobs::SetInlineMode(inlineMode);
        NativeArray<int> visits(1000, Allocator::TempJob), ends(1000, Allocator::TempJob);
        Jobs::ScheduleParallelFor(RecordsBatches{visits, ends}, 1000, 64).Complete();
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(visits[i], 1) << i;
            ASSERT_EQ(ends[i], i % 64 == 0 ? std::min(i + 64, 1000) : 0) << i;
        }
        visits.Dispose(), ends.Dispose();
    }
}

TEST_F(JobsTest, ALoweredWorkerCountBoundsTheThreadsThatRunJobs) {
    const int all = Jobs::WorkerCount();
    struct Restore {
        int count;
        ~Restore() { Jobs::SetWorkerCount(count); }
    } restore{all};
    EXPECT_THROW(Jobs::SetWorkerCount(0), ArgumentOutOfRangeException);
    Jobs::SetWorkerCount(all + 5);
    EXPECT_EQ(Jobs::WorkerCount(), all);

    Jobs::SetWorkerCount(1);
    EXPECT_EQ(Jobs::WorkerCount(), 1);
    // Small batches that each take a little while: left to every worker, they spread wide.
    std::set<std::thread::id> threads;
    std::mutex threadsMutex;
    Jobs::ParallelFor(400, 1, [&](int, int) {
        {
            std::lock_guard lock(threadsMutex);
            threads.insert(std::this_thread::get_id());
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
        while (std::chrono::steady_clock::now() < until) {
        }
    });
    EXPECT_LE(static_cast<int>(threads.size()), 2);

    // A job nobody waits for still reaches the one worker: the sleeping ones pass on the wake-up.
    std::atomic<bool> ran{false};
    struct SetsFlag {
        std::atomic<bool>* flag;
        void Execute() { flag->store(true); }
    };
    JobHandle handle = Jobs::Schedule(SetsFlag{&ran});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ran.load() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    EXPECT_TRUE(ran.load());
    handle.Complete();

    // Raised again, a loop reaches the workers let back in.
    Jobs::SetWorkerCount(all);
    const int batches = std::min(4, all + 1);
    std::atomic<int> started{0};
    std::set<std::thread::id> joined;
    Jobs::ParallelFor(batches, 1, [&](int, int) {
        {
            std::lock_guard lock(threadsMutex);
            joined.insert(std::this_thread::get_id());
        }
        started.fetch_add(1);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (started.load() < batches && std::chrono::steady_clock::now() < limit) {
        }
    });
    EXPECT_EQ(static_cast<int>(joined.size()), batches);
}

TEST_F(JobsTest, ALoopTheMainThreadFinishesAloneStillStartsTheJobWaitingForIt) {
    const int all = Jobs::WorkerCount();
    struct Restore {
        int count;
        ~Restore() { Jobs::SetWorkerCount(count); }
    } restore{all};
    Jobs::SetWorkerCount(1);
    // The one worker is held, so the main thread runs every batch of the loop and finishes it.
    std::atomic<bool> gate{false}, started{false};
    struct Holds {
        std::atomic<bool>* started;
        std::atomic<bool>* gate;
        void Execute() {
            started->store(true);
            while (!gate->load()) std::this_thread::yield();
        }
    };
    JobHandle held = Jobs::Schedule(Holds{&started, &gate});
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!started.load() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    ASSERT_TRUE(started.load());

    NativeArray<long> values(100, Allocator::TempJob);
    NativeArray<long> total(1, Allocator::TempJob);
    JobHandle loop = Jobs::ScheduleParallelFor(Affine{values, 1, 3}, 100, 7);
    JobHandle sum = Jobs::Schedule(Sum{values, total}, loop);
    loop.Complete();
    EXPECT_TRUE(loop.IsCompleted());
    gate.store(true);
    sum.Complete();  // never started, this would not return
    EXPECT_EQ(total[0], 300);
    held.Complete();
    values.Dispose();
    total.Dispose();
}
