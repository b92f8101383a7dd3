#pragma once
// The shared state every native container carries: how many uncompleted jobs read and write
// it. Jobs take their uses when scheduled and give them back when the main thread completes
// them. In checked builds, an element access from the main thread that could race with such a
// job throws InvalidOperationException; changing a container's length or memory while a job
// may see it, or freeing it, is refused in every build, since that would move memory under a
// worker.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#if !defined(ZEMBLE_JOBS_CHECKED)
#if defined(NDEBUG)
#define ZEMBLE_JOBS_CHECKED 0
#else
#define ZEMBLE_JOBS_CHECKED 1
#endif
#endif

namespace Zemble {

class JobRecord;

class NativeContainerSafety {
public:
    static constexpr bool kChecked = ZEMBLE_JOBS_CHECKED != 0;

    NativeContainerSafety() = default;
    NativeContainerSafety(const NativeContainerSafety&) = delete;
    NativeContainerSafety& operator=(const NativeContainerSafety&) = delete;

    // Reading is fine while jobs only read; writing needs no job to touch the container.
    void CheckRead() const {
        if constexpr (kChecked) {
            if (writers_.load(std::memory_order_relaxed) != 0) GuardMainThread(false);
        }
    }
    void CheckWrite() const {
        if constexpr (kChecked) {
            if ((readers_.load(std::memory_order_relaxed) | writers_.load(std::memory_order_relaxed)) != 0)
                GuardMainThread(true);
        }
    }
    // Length or memory changes: outside jobs only while no job uses the container, inside a
    // job only in a single (not parallel) one.
    void CheckStructuralChange() const;
    // Freeing: never inside a job, never while a job uses the container.
    void CheckDispose() const;

    bool InUseByJobs() const {
        return (readers_.load(std::memory_order_relaxed) | writers_.load(std::memory_order_relaxed)) != 0;
    }
    // Called by the job system on the main thread.
    void AddJobUse(bool write);
    void RemoveJobUse(bool write);

    // Checked builds, main thread: the uncompleted jobs that use the container, so that a new
    // job that could race with one of them must depend on it.
    struct JobUse {
        std::weak_ptr<const JobRecord> job;
        bool write = false;
    };
    std::vector<JobUse>& jobUses() { return jobUses_; }

    bool disposed() const { return disposed_.load(std::memory_order_relaxed); }
    void MarkDisposed() { disposed_.store(true, std::memory_order_relaxed); }

    // Whether the calling thread is running a job (a worker, or the main thread running one
    // inline or while it waits).
    static bool InsideJob();
    static bool InsideParallelJob();

    // An index past the end, or any index of a disposed or never created container.
    [[noreturn]] void ThrowIndex(std::ptrdiff_t index, std::size_t length) const;
    [[noreturn]] static void ThrowNotCreated();

    // Marks the calling thread as running a job for the scope's life.
    class JobScope {
    public:
        explicit JobScope(bool parallel);
        ~JobScope();
        JobScope(const JobScope&) = delete;
        JobScope& operator=(const JobScope&) = delete;

    private:
        bool wasInside_;
        bool wasParallel_;
    };

private:
    void GuardMainThread(bool write) const;

    std::atomic<int> readers_{0};
    std::atomic<int> writers_{0};
    std::atomic<bool> disposed_{false};
    std::vector<JobUse> jobUses_;
};

} // namespace Zemble
