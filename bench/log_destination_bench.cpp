// What the log destination's list read costs a log line. A module logger's line (a composite
// format of a fixed and an integer argument, the record, one appender) through LogDestination,
// against the same line handed to the same appender through the cheapest lock-free read there
// is (an acquire load of an immutable list that is never freed: no lock, no reference count),
// timed in the same run. The appender only counts, so the destination's share is as large as
// it can be. Aim: under 1.1x ("ratio"). With a mutex and a list snapshot per line the
// destination measured 1.06-1.10x here, and its Log 25x the lock-free read from four threads;
// it now reads a list kept per thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ILogAppender.h"
#include "framework/core/LogDestination.h"
#include "framework/core/Logger.h"
#include "platform/engine/base/Format.h"
#include "Median.h"

namespace {

using Takrel::LogItem;

struct CountingAppender : Takrel::ILogAppender {
    long characters = 0;
    void AppendLog(const LogItem& item) override { characters += static_cast<long>(item.Message.size()); }
};

// The reference: the destination's read path without the lock. Lists are never freed while it
// lives, which is what makes the bare load safe (and what a real lock-free path would have to
// pay for some other way).
class LockFreeDestination {
public:
    using List = std::vector<std::shared_ptr<Takrel::ILogAppender>>;
    explicit LockFreeDestination(std::shared_ptr<Takrel::ILogAppender> appender)
        : kept_(std::make_unique<List>(List{std::move(appender)})), list_(kept_.get()) {}
    void Log(const LogItem& item) const {
        const List* list = list_.load(std::memory_order_acquire);
        for (const auto& appender : *list) appender->AppendLog(item);
    }

private:
    std::unique_ptr<List> kept_;
    std::atomic<const List*> list_;
};

// Logger::Emit's work, handed to the reference destination.
void LockFreeLine(const LockFreeDestination& destination, const std::string& module, double value, int count) {
    LogItem item;
    item.ModuleName = module;
    item.Severity = Takrel::LogSeverity::Info;
    item.RecordTime = std::chrono::system_clock::now();
    item.Message = Zemble::Format("{0:F2} MB, {1} files", value, count);
    item.Context = nullptr;
    destination.Log(item);
}

constexpr int kLines = 20000;

void BM_LogLineAgainstLockFreeRead(benchmark::State& state) {
    auto appender = std::make_shared<CountingAppender>();
    Takrel::LogDestination destination;
    destination.AddAppender(appender);
    Takrel::Logger logger(destination, "Bench");
    LockFreeDestination lockFree(appender);
    const std::string module = "Bench";
    std::vector<double> destinationRounds, lockFreeRounds;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kLines; ++i) logger.LogInfo("{0:F2} MB, {1} files", 1234.5678 + i, i);
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kLines; ++i) LockFreeLine(lockFree, module, 1234.5678 + i, i);
        auto t2 = std::chrono::steady_clock::now();
        destinationRounds.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kLines);
        lockFreeRounds.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / kLines);
    }
    benchmark::DoNotOptimize(appender->characters);
    ReportMedians(state, "destination_ns", destinationRounds, "lock_free_ns", lockFreeRounds);
}
BENCHMARK(BM_LogLineAgainstLockFreeRead)->Iterations(20);

// The destinations alone, from one and from four threads logging at once (the connection, web
// requests and the main thread may): how the lock fares under contention, for information.
struct QuietAppender : Takrel::ILogAppender {
    void AppendLog(const LogItem& item) override { benchmark::DoNotOptimize(item.Message.size()); }
};

Takrel::LogDestination& SharedDestination() {
    static Takrel::LogDestination* destination = [] {
        auto* d = new Takrel::LogDestination();
        d->AddAppender(std::make_shared<QuietAppender>());
        return d;
    }();
    return *destination;
}

const LockFreeDestination& SharedLockFree() {
    static const LockFreeDestination destination(std::make_shared<QuietAppender>());
    return destination;
}

void BM_DestinationLog(benchmark::State& state) {
    auto& destination = SharedDestination();
    LogItem item;
    item.Message = "frame listener failed";
    for (auto _ : state) destination.Log(item);
}
BENCHMARK(BM_DestinationLog)->Threads(1)->Threads(4);

void BM_LockFreeDestinationLog(benchmark::State& state) {
    const auto& destination = SharedLockFree();
    LogItem item;
    item.Message = "frame listener failed";
    for (auto _ : state) destination.Log(item);
}
BENCHMARK(BM_LockFreeDestinationLog)->Threads(1)->Threads(4);

} // namespace
