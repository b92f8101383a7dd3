#include "platform/engine/jobs/JobWorkers.h"

#include <algorithm>
#include <chrono>

namespace Zemble {

namespace {
// How many workers a submitting thread wakes itself (the woken ones wake the rest), and how
// many batches a job needs for each of those direct wakes.
constexpr int kDirectWakes = 4;
constexpr int kBatchesPerDirectWake = 16;
// How long a worker that ran work watches the queue before it sleeps: longer than the gaps
// between the jobs of one frame mostly are, and a small part of a frame.
constexpr auto kWatch = std::chrono::microseconds(100);
// How many workers watch at once: enough to start the next job at once, few enough that
// spinning threads do not crowd out the machine's other work (or workers still running).
constexpr int kMaxWatching = 2;

// A spin-wait hint: the core runs its sibling thread meanwhile and the loop wastes less power.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#else
    std::this_thread::yield();
#endif
}
} // namespace

JobWorkers& JobWorkers::Instance() {
    static JobWorkers workers(DefaultWorkerCount());
    return workers;
}

int JobWorkers::DefaultWorkerCount() {
    int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, hardware - 1);
}

JobWorkers::JobWorkers(int workerCount) {
    const int count = std::max(1, workerCount);
    active_.store(count, std::memory_order_relaxed);
    threads_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) threads_.emplace_back([this, i] { WorkerLoop(i); });
}

JobWorkers::~JobWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        SignalLocked();
    }
    workAvailable_.notify_all();
    parked_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void JobWorkers::SetActiveCount(int count) {
    {
        std::lock_guard lock(mutex_);
        active_.store(std::clamp(count, 1, threadCount()), std::memory_order_relaxed);
        SignalLocked();
    }
    // Workers let in see the queue; those left out sleep after their current batches.
    workAvailable_.notify_all();
    parked_.notify_all();
}

void JobWorkers::WorkerLoop(int index) {
    std::unique_lock lock(mutex_);
    // Whether this worker took a record (or saw one come while watching) since it last slept,
    // and whether it saw new work while watching (and so may stand in for a wake-up the
    // submitter did not make).
    bool ran = false, watched = false;
    for (;;) {
        if (!stopping_ && index >= active_.load(std::memory_order_relaxed)) {
            // Left out by SetActiveCount: a wake-up meant for the queue goes on to another worker.
            if (!ready_.empty()) workAvailable_.notify_one();
            parked_.wait(lock, [this, index] { return stopping_ || index < active_.load(std::memory_order_relaxed); });
            ran = false;
        }
        if (ran && !stopping_ && ready_.empty() && StartWatching()) {
            // Counted as watching before the lock goes: a submitter that counts it leaves the
            // wake-up to it, and it looks at the queue under the lock again before it sleeps.
            const unsigned seen = signal_.load(std::memory_order_relaxed);
            const unsigned queuedBefore = queuedCount_;
            lock.unlock();
            watched = WatchForWork(seen);
            watching_.fetch_sub(1);
            LockSoon(lock);
            // One that saw work come keeps watching, even when others took it all: the burst
            // goes on, and the submitters that counted it as watching woke no one in its place.
            ran = queuedCount_ != queuedBefore;
            continue;
        }
        if (!stopping_ && ready_.empty()) {
            // One wake-up at a time (the loop looks again): a worker woken for work that others
            // took before it came watches afterwards instead of sleeping on, since it was
            // wanted in this burst. Other wake-ups (the active count, stopping) change nothing.
            const unsigned queuedBefore = queuedCount_;
            workAvailable_.wait(lock);
            if (queuedCount_ != queuedBefore) ran = true;
            continue;
        }
        std::shared_ptr<JobRecord> job = TakeLocked();
        if (!job) {
            if (stopping_ && ready_.empty()) return;
            watched = false;
            continue;
        }
        ran = true;
        bool wakeNext = false;
        if (job->wakesLeft > 0) {
            // Batches that no one has claimed yet wait for one more worker; none once they are all taken.
            wakeNext = job->parallel() && !job->exhausted();
            job->wakesLeft = wakeNext ? job->wakesLeft - 1 : 0;
        }
        if (watched) {
            // Submitters that counted this worker as watching woke no one: the other records
            // they queued get a worker now.
            watched = false;
            wakeNext = wakeNext || std::any_of(ready_.begin(), ready_.end(), [&job](const std::shared_ptr<JobRecord>& r) {
                           return r != job && (!r->parallel() || !r->exhausted());
                       });
        }
        lock.unlock();
        if (wakeNext) workAvailable_.notify_one();
        bool last = job->RunBatches();
        // Let go before the lock, which may take a while under contention: a parallel-for's
        // caller reuses the record once no one else holds it.
        if (!last) {
            job->LetGo();
            job.reset();
        }
        lock.lock();
        if (last) {
            FinishLocked(job);
            job->LetGo();
        }
    }
}

std::shared_ptr<JobRecord> JobWorkers::TakeLocked() {
    while (!ready_.empty()) {
        std::shared_ptr<JobRecord> job = ready_.front();
        if (job->parallel() && !job->exhausted()) return job;
        ready_.erase(ready_.begin());
        if (!job->parallel()) return job;
        job->LetGo();
        // A parallel record whose batches are all claimed: its runners finish it.
    }
    return nullptr;
}

void JobWorkers::ReadyLocked(const std::shared_ptr<JobRecord>& record) {
    if (record->batchCount() == 0) {
        FinishLocked(record);
        return;
    }
    record->MarkQueued();
    ready_.push_back(record);
    ++queuedCount_;
    SignalLocked();
    // Wake as many workers as there are batches to share.
    int wake = std::min(record->batchCount(), workerCount());
    if (wake == workerCount()) {
        workAvailable_.notify_all();
    } else {
        for (int i = 0; i < wake; ++i) workAvailable_.notify_one();
    }
    // A thread waiting for another record helps with this one.
    finished_.notify_all();
}

void JobWorkers::FinishLocked(const std::shared_ptr<JobRecord>& record) {
    // Most records have no dependents: finished without the work list.
    if (record->dependents.empty()) {
        record->MarkFinished();
        finished_.notify_all();
        return;
    }
    std::vector<std::shared_ptr<JobRecord>> done{record};
    while (!done.empty()) {
        std::shared_ptr<JobRecord> current = std::move(done.back());
        done.pop_back();
        current->MarkFinished();
        std::vector<std::shared_ptr<JobRecord>> dependents;
        dependents.swap(current->dependents);
        for (auto& dependent : dependents) {
            if (--dependent->pendingDependencies != 0) continue;
            if (dependent->batchCount() == 0) {
                done.push_back(dependent);
            } else {
                ReadyLocked(dependent);
            }
        }
    }
    finished_.notify_all();
}

void JobWorkers::Finish(const std::shared_ptr<JobRecord>& record) {
    std::lock_guard lock(mutex_);
    FinishLocked(record);
}

void JobWorkers::Submit(const std::shared_ptr<JobRecord>& record, const std::vector<std::shared_ptr<JobRecord>>& dependsOn,
                        bool callerRuns) {
    record->SetSharers(workerCount() + 1);
    int wake = 0, direct = 0;
    {
        std::lock_guard lock(mutex_);
        for (auto& dependency : dependsOn) {
            if (!dependency || dependency->finished()) continue;
            dependency->dependents.push_back(record);
            ++record->pendingDependencies;
        }
        if (--record->pendingDependencies != 0) return;
        if (record->batchCount() == 0) {
            FinishLocked(record);
            return;
        }
        // Records whose batches are all claimed leave the queue here: a waiting thread that ran
        // the last of them took no lock to take it out, and a parallel-for's record is free to
        // be reused only once the queue lets go of it.
        std::erase_if(ready_, [](const std::shared_ptr<JobRecord>& r) {
            if (!r->parallel() || !r->exhausted()) return false;
            r->LetGo();
            return true;
        });
        record->MarkQueued();
        ready_.push_back(record);
        ++queuedCount_;
        // A caller that runs batches itself takes one of them. Up to kDirectWakes workers are
        // woken here at once: woken one after another, each paying a wake-up's latency, the
        // last ones would arrive when a short job is nearly done. Each of them wakes one more
        // while some are still wanted (see WorkerLoop), so the caller pays for a few wake-ups.
        // A wake-up costs the caller about as much as running a few batches itself, so a job
        // of few batches gets one direct wake per kBatchesPerDirectWake.
        wake = std::min(record->batchCount() - (callerRuns ? 1 : 0), workerCount());
        const int wanted = std::max(1, record->batchCount() / kBatchesPerDirectWake);
        direct = std::min({wake, kDirectWakes, wanted});
        record->wakesLeft = wake - direct;
        // Workers watching the queue take the record without a wake-up (see WorkerLoop). When
        // they are all the record asks for, no more are woken after them: those would arrive
        // when its few batches are nearly done, and the caller would wait for the last ones
        // they took.
        const int watching = watching_.load();
        const int standIns = std::min(direct, watching);
        if (standIns == direct && wanted <= direct) {
            // Except for one, woken by the first watcher that takes the record, while fewer
            // than kMaxWatching watch and the record has batches to spare: it may come late for
            // this record, but it watches after it, so the next ones of the burst start at once
            // on one more worker.
            const bool spare = record->batchCount() > watching + (callerRuns ? 1 : 0);
            record->wakesLeft = watching < kMaxWatching && spare ? 1 : 0;
        }
        direct -= standIns;
    }
    // Told after the lock: a watching worker that took the lock at once would find it held
    // and sleep on it, and this thread would pay for waking it.
    signal_.fetch_add(1, std::memory_order_release);
    // Woken outside the lock, the workers do not first wait for it.
    if (direct > 0 && direct == workerCount()) {
        workAvailable_.notify_all();
    } else {
        for (int i = 0; i < direct; ++i) workAvailable_.notify_one();
    }
    finished_.notify_all();
}

void JobWorkers::RunHere(const std::shared_ptr<JobRecord>& record) {
    record->RunBatches();
    Finish(record);
}

void JobWorkers::Wait(const std::shared_ptr<JobRecord>& record) {
    if (record->finished()) return;
    // Its own batches first, without the lock the workers take to join it: a waiting thread
    // that queued behind them would sleep while the batches it could run are left.
    if (record->parallel() && record->queued() && !record->exhausted() && record->RunBatches()) {
        // Finished by the only thread that waits for it: with nothing to start after it there is
        // no one to tell, so the pool's lock (which a worker arriving late may hold, and a
        // thread that finds it taken sleeps for tens of microseconds) is not needed. Only the
        // scheduling thread adds dependents, and it is this one or the record has none.
        if (record->dependents.empty()) {
            record->MarkFinished();
            return;
        }
        Finish(record);
        return;
    }
    std::unique_lock lock(mutex_);
    bool spun = false;
    while (!record->finished()) {
        std::shared_ptr<JobRecord> job = TakeLocked();
        if (job) {
            lock.unlock();
            bool last = job->RunBatches();
            lock.lock();
            if (last) FinishLocked(job);
            job->LetGo();
            continue;
        }
        // Every batch is claimed and the last ones are running on workers: they mostly end
        // within microseconds, sooner than this thread could sleep and be woken again. Once.
        if (record->exhausted() && !spun) {
            spun = true;
            lock.unlock();
            const bool done = SpinUntilFinished(*record);
            lock.lock();
            if (done) break;
            continue;
        }
        finished_.wait(lock);
    }
}

void JobWorkers::LockSoon(std::unique_lock<std::mutex>& lock) {
    // Held mostly for a few instructions: a short spin spares sleeping on it (and its holder
    // the cost of waking this thread).
    for (int i = 0; i < 64; ++i) {
        if (lock.try_lock()) return;
        CpuRelax();
    }
    lock.lock();
}

bool JobWorkers::StartWatching() {
    int watching = watching_.load();
    while (watching < kMaxWatching)
        if (watching_.compare_exchange_weak(watching, watching + 1)) return true;
    return false;
}

bool JobWorkers::WatchForWork(unsigned seen) const {
    const auto until = std::chrono::steady_clock::now() + kWatch;
    for (unsigned i = 0;; ++i) {
        if (signal_.load(std::memory_order_acquire) != seen) return true;
        // The clock is read now and then: a pause is far shorter than a clock read.
        if ((i & 15) == 15 && std::chrono::steady_clock::now() >= until) return false;
        CpuRelax();
    }
}

bool JobWorkers::SpinUntilFinished(const JobRecord& record) {
    constexpr auto kSpin = std::chrono::microseconds(20);
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (!record.finished()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace Zemble
