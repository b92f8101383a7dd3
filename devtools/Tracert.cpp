#include "devtools/Tracert.h"

#include "framework/core/Scheduler.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/web/Dns.h"

using Zemble::Debug;

namespace {

class SystemPinger : public Tracert::Pinger {
public:
    explicit SystemPinger(Tracert::PingCompletion completion) : ping_(std::move(completion)) {}
    void SendAsync(const std::string& address, int timeoutMs, const std::vector<uint8_t>& payload,
                   const Zemble::PingOptions& options) override {
        ping_.SendAsync(address, timeoutMs, payload, options);
    }
    void Dispose() override { ping_.Dispose(); }

private:
    Zemble::Ping ping_;
};

} // namespace

Tracert::Tracert()
    : Tracert([](PingCompletion completion) { return std::make_unique<SystemPinger>(std::move(completion)); },
              [](const std::string& host, std::function<void(const std::vector<std::string>&)> done) {
                  Zemble::Dns::ResolveAsync(host, std::move(done));
              }) {}

Tracert::Tracert(PingerFactory pingers, Resolver resolver) : pingers_(std::move(pingers)), resolver_(std::move(resolver)) {}

Tracert::~Tracert() {
    done_ = true;
    ClosePing();
}

const std::vector<uint8_t>& Tracert::probePayload() {
    static const std::vector<uint8_t> payload(32, 0x65);
    return payload;
}

void Tracert::Start(const std::string& host, int timeoutMs, int maxHops, LuaTracertTool::NodeCallback onNode) {
    StartTraceRoute(host, timeoutMs, maxHops,
                    [onNode = std::move(onNode)](const std::string& address, int64_t rtt, int32_t status, bool isDone) {
                        if (onNode) onNode(address, int(rtt), status, isDone);
                    });
}

void Tracert::StartTraceRoute(const std::string& host, int timeoutMs, int maxHops, NetNodeTraceRouteDelegate callback) {
    std::shared_ptr<Trace> trace;
    {
        std::lock_guard lock(mutex_);
        // Running covers the look-up too, when there is no pinger yet.
        if (running_) {
            Debug::LogErrorFormat("[Tracert]Ping is already exists, host:{0}.", host);
            return;
        }
        running_ = true;
        done_ = false;
        trace = std::make_shared<Trace>();
        trace->callback = std::move(callback);
        trace_ = trace;
        hopCount_ = 0;
        timeoutMs_ = timeoutMs;
        maxHops_ = maxHops;
    }
    // Completions hold the tracer weakly: one dropped meanwhile reports nothing.
    std::weak_ptr<Tracert> weak = weak_from_this();
    resolver_(host, [weak, trace, host](const std::vector<std::string>& addresses) {
        if (std::shared_ptr<Tracert> self = weak.lock()) self->OnHostResolved(trace, host, addresses);
    });
}

void Tracert::OnHostResolved(const std::shared_ptr<Trace>& trace, const std::string& host, const std::vector<std::string>& addresses) {
    std::unique_ptr<Pinger> closing;
    {
        std::lock_guard lock(mutex_);
        if (!IsCurrent(trace)) return;
        if (addresses.empty()) {
            Debug::LogErrorFormat("[Tracert]Trace failed: can not resolve DNS, host:{0}.", host);
            closing = EndTrace();
        } else {
            try {
                targetAddress_ = addresses.front();
                std::weak_ptr<Tracert> weak = weak_from_this();
                ping_ = pingers_([weak, trace](const std::optional<Zemble::PingReply>& reply) {
                    if (std::shared_ptr<Tracert> self = weak.lock()) self->OnPingCompleted(trace, reply);
                });
                pingOptions_.ttl = 1;
                pingOptions_.dontFragment = true;
                ping_->SendAsync(targetAddress_, timeoutMs_, probePayload(), pingOptions_);
            } catch (const std::exception& e) {
                Debug::LogErrorFormat("[Tracert]Trace exception {0}", e.what());
                closing = EndTrace();
            }
        }
    }
    if (closing) closing->Dispose();
}

void Tracert::OnPingCompleted(const std::shared_ptr<Trace>& trace, const std::optional<Zemble::PingReply>& reply) {
    std::unique_ptr<Pinger> closing;
    {
        // The test for a stop and the report are one step, so a stop is either before both or
        // after the report was posted (and then the delivery drops it).
        std::lock_guard lock(mutex_);
        if (!IsCurrent(trace) || done_) return;
        ++hopCount_;
        ++pingOptions_.ttl;
        if (!reply) {
            ReportNode(trace, {}, 0, -1, true);
            closing = EndTrace();
            Debug::LogError("[OnPingCompleted] Reply is null");
        } else {
            bool isDone = reply->address == targetAddress_ || hopCount_ >= maxHops_;
            ReportNode(trace, reply->address, reply->roundTripTime, static_cast<int32_t>(reply->status), isDone);
            if (isDone) {
                closing = EndTrace();
            } else {
                try {
                    if (ping_) ping_->SendAsync(targetAddress_, timeoutMs_, probePayload(), pingOptions_);
                } catch (const std::exception& e) {
                    Debug::LogErrorFormat("[Tracert]Ping.SendAsync exception {0}", e.what());
                }
            }
        }
    }
    if (!closing) return;
    try {
        closing->Dispose();
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("[Tracert]Dispose exception {0}", e.what());
    }
}

void Tracert::ReportNode(const std::shared_ptr<Trace>& trace, const std::string& address, int64_t roundTripTime, int32_t status,
                         bool isDone) {
    if (!trace->callback) return;
    Takrel::Scheduler::PostTask([trace, address, roundTripTime, status, isDone] {
        if (trace->stopped) return;
        trace->callback(address, roundTripTime, status, isDone);
    });
}

std::unique_ptr<Tracert::Pinger> Tracert::EndTrace() {
    done_ = true;
    running_ = false;
    return std::move(ping_);
}

void Tracert::StopTraceRoute() {
    {
        std::lock_guard lock(mutex_);
        if (trace_) trace_->stopped = true;
    }
    ClosePing();
}

void Tracert::ClosePing() {
    std::unique_ptr<Pinger> closing;
    {
        std::lock_guard lock(mutex_);
        closing = EndTrace();
    }
    // Disposed outside the lock: a completion running now may be waiting for it.
    if (!closing) return;
    try {
        closing->Dispose();
    } catch (const std::exception& e) {
        Debug::LogErrorFormat("[Tracert]Dispose exception {0}", e.what());
    }
}
