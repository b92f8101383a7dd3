#pragma once
// Route tracing, hop by hop: the host is resolved, then one echo probe at a time is sent with
// a time-to-live of 1, 2, 3 ...; each answer is one node. The trace ends at the host, at the
// hop limit, or when a probe could not be made. Nodes reach the callback on the main thread,
// in order. A tracer runs one trace at a time (a start while one runs is refused) and is owned
// through a std::shared_ptr. A stopped trace reports nothing more, not even a node already on
// its way to the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "boot/LuaTracertTool.h"
#include "platform/engine/web/Ping.h"

class Tracert : public LuaTracertTool::Tracer, public std::enable_shared_from_this<Tracert> {
public:
    // (node address or "", round-trip ms, status: 0 success, -1 no reply, isDone)
    using NetNodeTraceRouteDelegate =
        std::function<void(const std::string& address, int64_t roundTripTime, int32_t status, bool isDone)>;

    // The probing and resolving services (the system's by default; tests inject their own).
    class Pinger {
    public:
        virtual ~Pinger() = default;
        virtual void SendAsync(const std::string& address, int timeoutMs, const std::vector<uint8_t>& payload,
                               const Zemble::PingOptions& options) = 0;
        virtual void Dispose() = 0;
    };
    using PingCompletion = std::function<void(const std::optional<Zemble::PingReply>&)>;
    using PingerFactory = std::function<std::unique_ptr<Pinger>(PingCompletion)>;
    using Resolver = std::function<void(const std::string& host, std::function<void(const std::vector<std::string>&)>)>;

    Tracert();
    Tracert(PingerFactory pingers, Resolver resolver);
    ~Tracert() override;

    void StartTraceRoute(const std::string& host, int timeoutMs, int maxHops, NetNodeTraceRouteDelegate callback);
    void StopTraceRoute();
    void ClosePing();

    // LuaTracertTool's tracer.
    void Start(const std::string& host, int timeoutMs, int maxHops, LuaTracertTool::NodeCallback onNode) override;
    void Stop() override { StopTraceRoute(); }

    bool done() const { return done_; }
    int hopCount() {
        std::lock_guard lock(mutex_);
        return hopCount_;
    }
    static const std::vector<uint8_t>& probePayload();

private:
    // One trace: its callback and whether it was stopped. Completions and posted reports hold
    // it, so a report of a stopped or replaced trace is dropped.
    struct Trace {
        NetNodeTraceRouteDelegate callback;
        std::atomic<bool> stopped{false};
    };

    void OnHostResolved(const std::shared_ptr<Trace>& trace, const std::string& host, const std::vector<std::string>& addresses);
    void OnPingCompleted(const std::shared_ptr<Trace>& trace, const std::optional<Zemble::PingReply>& reply);
    // Under mutex_: posts the node to the main thread.
    void ReportNode(const std::shared_ptr<Trace>& trace, const std::string& address, int64_t roundTripTime, int32_t status,
                    bool isDone);
    // Under mutex_: the trace ends; the pinger is handed back for disposal outside the lock.
    std::unique_ptr<Pinger> EndTrace();
    bool IsCurrent(const std::shared_ptr<Trace>& trace) const { return trace == trace_ && !trace->stopped; }

    PingerFactory pingers_;
    Resolver resolver_;
    std::mutex mutex_;
    // Everything below is guarded by mutex_ (done_ is also read without it).
    std::unique_ptr<Pinger> ping_;
    std::shared_ptr<Trace> trace_;
    bool running_ = false;
    int hopCount_ = 0;
    std::atomic<bool> done_{false};
    std::string targetAddress_;
    Zemble::PingOptions pingOptions_;
    int timeoutMs_ = 0;
    int maxHops_ = 0;
};
