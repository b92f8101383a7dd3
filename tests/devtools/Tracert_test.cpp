// Route tracing: a real trace over loopback with the UDP probes, and the hop logic with an
// injected pinger and resolver.
#include "DevtoolsTestSupport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "boot/LuaTracertTool.h"
#include "devtools/Tracert.h"

namespace devtest {

// One report of the tracer as the callback received it. mainThread is noted while the callback
// runs, as the thread can't be told afterwards.
struct Node {
    std::string address;
    int64_t rtt;
    int32_t status;
    bool done;
    bool mainThread;
};

class TracertTest : public DevWorld {
protected:
    // Appends to nodes without a lock, which holds as long as reports come on the main thread; the
    // tests check that through mainThread. The callback captures the fixture, so it must not be
    // called once the test is over.
    Tracert::NetNodeTraceRouteDelegate Collect() {
        return [this](const std::string& address, int64_t rtt, int32_t status, bool done) {
            nodes.push_back({address, rtt, status, done, Zemble::Application::IsMainThread()});
        };
    }
    std::vector<Node> nodes;
};

// Answers each probe on a thread of its own: routers 10.0.0.<ttl> until the target's ttl.
class FakePinger : public Tracert::Pinger {
public:
    // State that the test, the pingers and the probe threads hold together through a shared_ptr,
    // so it outlives any one pinger. The mutex guards ttls and threads during sends. hold is
    // atomic because the test changes it while probe threads wait on it; targetTtl and replyNull
    // are set before the trace starts.
    struct Shared {
        std::mutex mutex;
        std::vector<int> ttls;
        // Lies beyond the hop limits of 3 and 30 used here, so the target is not reached unless a
        // test lowers it.
        int targetTtl = 100;
        bool replyNull = false;
        std::atomic<bool> hold{false};
        std::vector<std::thread> threads;
    };
    FakePinger(std::shared_ptr<Shared> shared, Tracert::PingCompletion completion)
        : shared_(std::move(shared)), completion_(std::move(completion)) {}
    void SendAsync(const std::string& address, int, const std::vector<uint8_t>& payload,
                   const Zemble::PingOptions& options) override {
        EXPECT_EQ(payload, std::vector<uint8_t>(32, 0x65));
        EXPECT_TRUE(options.dontFragment);
        std::lock_guard lock(shared_->mutex);
        shared_->ttls.push_back(options.ttl);
        // The thread works on copies of the completion and the shared state instead of this, so
        // the pinger may be destroyed while a probe is still held.
        auto completion = completion_;
        auto shared = shared_;
        int ttl = options.ttl;
        // The threads are stored rather than detached, so that ~FakeNetwork can join them;
        // destroying a std::thread that is still joinable ends the program. The completion runs on
        // this thread and without the mutex, so it may itself send the next probe.
        shared_->threads.emplace_back([completion, shared, ttl, address] {
            while (shared->hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (shared->replyNull) {
                completion(std::nullopt);
                return;
            }
            Zemble::PingReply reply;
            reply.address = ttl >= shared->targetTtl ? address : "10.0.0." + std::to_string(ttl);
            reply.roundTripTime = ttl;
            reply.status = ttl >= shared->targetTtl ? Zemble::PingStatus::Success : Zemble::PingStatus::TtlExpired;
            completion(reply);
        });
    }
    // Cancels nothing: a held probe still calls its completion later, and the tracer has to cope
    // with such a late reply.
    void Dispose() override {}

private:
    std::shared_ptr<Shared> shared_;
    Tracert::PingCompletion completion_;
};

// Supplies a tracer with fake probes and a look-up that answers at once, inside the call. Tests
// declare it before the tracer, so the tracer goes first and the threads are joined after that.
struct FakeNetwork {
    std::shared_ptr<FakePinger::Shared> shared = std::make_shared<FakePinger::Shared>();
    std::vector<std::string> addresses{"192.0.2.7"};
    // Copies the addresses, so they have to be changed before this call; the shared state is
    // reached by pointer and can still be changed afterwards.
    std::shared_ptr<Tracert> Make() {
        auto s = shared;
        auto found = addresses;
        return std::make_shared<Tracert>(
            [s](Tracert::PingCompletion completion) { return std::make_unique<FakePinger>(s, std::move(completion)); },
            [found](const std::string&, std::function<void(const std::vector<std::string>&)> done) { done(found); });
    }
    // Releases hold first, as held threads would otherwise wait forever and the joins below would
    // hang.
    ~FakeNetwork() {
        shared->hold = false;
        std::vector<std::thread> threads;
        {
            // The threads are moved out under the lock and joined without it. A completion that
            // sends another probe needs the mutex, and joining while holding it would deadlock.
            std::lock_guard lock(shared->mutex);
            threads.swap(shared->threads);
        }
        for (auto& t : threads) t.join();
    }
};

TEST_F(TracertTest, ARealTraceToLoopbackEndsAtTheTargetInOneHop) {
    auto tracer = std::make_shared<Tracert>();
    tracer->StartTraceRoute("127.0.0.1", 1000, 30, Collect());
    ASSERT_TRUE(StepUntil([&] { return !nodes.empty(); }));
    // Steps on after the first report, so that a second one would be counted below.
    frames.Step(3);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].address, "127.0.0.1");
    EXPECT_EQ(nodes[0].status, 0);
    EXPECT_TRUE(nodes[0].done);
    EXPECT_TRUE(nodes[0].mainThread);
    EXPECT_TRUE(tracer->done());
}

TEST_F(TracertTest, TheHopLimitEndsAFarTraceWithItsThirdReport) {
    FakeNetwork net;
    auto tracer = net.Make();
    // The target sits at ttl 100 and the limit is 3, so the trace ends without reaching it. Hops 1
    // and 2 report done as false, and hop 3 reports true although its status is still TtlExpired.
    tracer->StartTraceRoute("far.example", 500, 3, Collect());
    ASSERT_TRUE(StepUntil([&] { return nodes.size() >= 3; }));
    frames.Step(3);
    ASSERT_EQ(nodes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[size_t(i)].address, "10.0.0." + std::to_string(i + 1));
        EXPECT_EQ(nodes[size_t(i)].status, int32_t(Zemble::PingStatus::TtlExpired));
        EXPECT_EQ(nodes[size_t(i)].done, i == 2);
        EXPECT_TRUE(nodes[size_t(i)].mainThread);
    }
    EXPECT_EQ(net.shared->ttls, (std::vector<int>{1, 2, 3}));
}

TEST_F(TracertTest, AStopDuringAProbeEndsTheReports) {
    FakeNetwork net;
    // Keeps the first probe unanswered, so the stop surely falls between the send and the reply.
    net.shared->hold = true;
    auto tracer = net.Make();
    tracer->StartTraceRoute("far.example", 500, 30, Collect());
    tracer->StopTraceRoute();
    net.shared->hold = false;
    // Gives the released thread time to deliver its late reply; the frames after it would then
    // bring any report to the callback.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    frames.Step(3);
    EXPECT_TRUE(nodes.empty());
    // One ttl means that the late reply did not lead to a probe for the next hop.
    EXPECT_EQ(net.shared->ttls.size(), 1u);
}

TEST_F(TracertTest, ASecondStartWhileTracingIsRefused) {
    FakeNetwork net;
    // Without the hold the first trace might be over before the second start, which would then be
    // accepted.
    net.shared->hold = true;
    auto tracer = net.Make();
    tracer->StartTraceRoute("far.example", 500, 30, Collect());
    tracer->StartTraceRoute("other.example", 500, 30, Collect());
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[Tracert]Ping is already exists, host:other.example."));
    // Stops the trace while the probe is still held; the probe is released later by the destructor
    // of net.
    tracer->StopTraceRoute();
}

TEST_F(TracertTest, ASecondStartDuringTheLookUpIsRefusedAndTheFirstTraceCarriesOn) {
    FakeNetwork net;
    net.shared->targetTtl = 2;
    // The look-up answers when the test says so, as a slow name server would.
    std::vector<std::function<void(const std::vector<std::string>&)>> lookups;
    auto s = net.shared;
    // The resolver stores the callback instead of calling it, so the tracer is busy with a look-up
    // and has sent no probe when the second start comes.
    auto tracer = std::make_shared<Tracert>(
        [s](Tracert::PingCompletion completion) { return std::make_unique<FakePinger>(s, std::move(completion)); },
        [&](const std::string&, std::function<void(const std::vector<std::string>&)> done) { lookups.push_back(std::move(done)); });
    tracer->StartTraceRoute("far.example", 500, 30, Collect());
    bool secondCalled = false;
    tracer->StartTraceRoute("other.example", 500, 30, [&](const std::string&, int64_t, int32_t, bool) { secondCalled = true; });
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[Tracert]Ping is already exists, host:other.example."));
    ASSERT_EQ(lookups.size(), 1u) << "no second look-up";
    // Plays the name server's answer, and the first trace goes on with its own host and callback.
    lookups[0]({"192.0.2.7"});
    ASSERT_TRUE(StepUntil([&] { return nodes.size() >= 2; }));
    frames.Step(3);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].address, "10.0.0.1");
    EXPECT_EQ(nodes[1].address, "192.0.2.7");
    EXPECT_TRUE(nodes[1].done);
    EXPECT_FALSE(secondCalled) << "the refused start kept the first callback";
    EXPECT_EQ(net.shared->ttls, (std::vector<int>{1, 2}));

    // Once it has ended, the tracer takes a new trace.
    nodes.clear();
    tracer->StartTraceRoute("far.example", 500, 30, Collect());
    ASSERT_EQ(lookups.size(), 2u);
    lookups[1]({"192.0.2.7"});
    ASSERT_TRUE(StepUntil([&] { return nodes.size() >= 2; }));
    EXPECT_TRUE(nodes.back().done);
}

TEST_F(TracertTest, AStopAfterTheLastReplyDropsTheReportStillOnItsWay) {
    FakeNetwork net;
    net.shared->targetTtl = 1;
    auto tracer = net.Make();
    // With the target at ttl 1 the first reply is also the last one.
    tracer->StartTraceRoute("far.example", 500, 30, Collect());
    // The reply comes on the probe's thread; the report waits for the main thread's next frame.
    for (int i = 0; i < 5000 && !tracer->done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // No frame has been stepped since the start, so the trace is done while its report is still
    // undelivered. The loop above gives up after 5000 waits of a millisecond, about five seconds
    // at least.
    ASSERT_TRUE(tracer->done());
    tracer->StopTraceRoute();
    frames.Step(3);
    EXPECT_TRUE(nodes.empty()) << "a stopped trace reports nothing more";
}

// The tracer's own look-up and probes, on loopback: two starts and a stop, then one to the end.
TEST_F(TracertTest, TwoStartsAndAStopOfARealTraceOnLoopback) {
    auto tracer = std::make_shared<Tracert>();
    tracer->StartTraceRoute("127.0.0.1", 1000, 30, Collect());
    // Follows the first start at once with the same host, and has to be refused just once in the
    // log.
    tracer->StartTraceRoute("127.0.0.1", 1000, 30, Collect());
    EXPECT_EQ(log.Count("[Tracert]Ping is already exists, host:127.0.0.1."), 1);
    tracer->StopTraceRoute();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let a probe in flight come back
    frames.Step(3);
    EXPECT_TRUE(nodes.empty());

    // The stopped tracer must take a new trace, and exactly one report may come from it; a
    // leftover of the first trace would make it two.
    tracer->StartTraceRoute("127.0.0.1", 1000, 30, Collect());
    ASSERT_TRUE(StepUntil([&] { return !nodes.empty(); }));
    frames.Step(3);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].address, "127.0.0.1");
    EXPECT_TRUE(nodes[0].done);
}

TEST_F(TracertTest, ANullReplyEndsTheTraceWithAnEmptyNode) {
    FakeNetwork net;
    net.shared->replyNull = true;
    auto tracer = net.Make();
    tracer->StartTraceRoute("far.example", 500, 30, Collect());
    ASSERT_TRUE(StepUntil([&] { return !nodes.empty(); }));
    frames.Step(2);
    ASSERT_EQ(nodes.size(), 1u);
    // A missing reply has no address or status to pass on, so the report carries an empty address
    // and -1, with done set to let the caller finish.
    EXPECT_EQ(nodes[0].address, "");
    EXPECT_EQ(nodes[0].status, -1);
    EXPECT_TRUE(nodes[0].done);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[OnPingCompleted] Reply is null"));
}

TEST_F(TracertTest, AnUnresolvableHostOnlyLogsTheDnsError) {
    FakeNetwork net;
    // Has to precede Make, which copies the list. The look-up then answers with no address at all.
    net.addresses.clear();
    auto tracer = net.Make();
    tracer->StartTraceRoute("nowhere.invalid", 500, 30, Collect());
    frames.Step(3);
    EXPECT_TRUE(nodes.empty());
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[Tracert]Trace failed: can not resolve DNS, host:nowhere.invalid."));
    // No probe was sent, and the callback hears nothing, so the log is the one sign of the failure
    // that this test sees.
    EXPECT_TRUE(net.shared->ttls.empty());
}

TEST_F(TracertTest, TheUdpProbeOfTheRealPingAnswersWithTheLoopbackAddress) {
    // The completion may run on another thread, so got and called are read and written under this
    // mutex. All three are declared before ping, which refers to them and so is destroyed first.
    std::mutex mutex;
    std::optional<Zemble::PingReply> got;
    bool called = false;
    Zemble::Ping ping(
        [&](const std::optional<Zemble::PingReply>& reply) {
            std::lock_guard lock(mutex);
            got = reply;
            called = true;
        },
        Zemble::Ping::Mode::Udp);
    // Polls for up to five seconds. The lock is given up before each sleep, since the completion
    // needs it to set called.
    auto waitForCompletion = [&] {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard lock(mutex);
                if (called) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    // A ttl of 1 is enough, as loopback is reached without passing a router.
    ping.SendAsync("127.0.0.1", 1000, Tracert::probePayload(), {1, true});
    ASSERT_TRUE(waitForCompletion());
    {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->address, "127.0.0.1");
        EXPECT_EQ(got->status, Zemble::PingStatus::Success);
        // Cleared under the lock before the next send; otherwise the second wait would return at
        // once because of the first completion.
        called = false;
    }

    // A text that is no address makes no probe: the completion comes without a reply.
    ping.SendAsync("not.an.address", 1000, Tracert::probePayload(), {1, true});
    ASSERT_TRUE(waitForCompletion());
    std::lock_guard lock(mutex);
    // got still held the first reply until now, so an empty value proves that the second
    // completion ran and passed none.
    EXPECT_FALSE(got.has_value());
}

} // namespace devtest
