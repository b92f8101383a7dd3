// Receive framing throughput of the server connection against memcpy of the same bytes, and
// messages per second echoed over loopback by a client and a server in one process.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "net/NetClient.h"
#include "platform/engine/base/Debug.h"
#include "net/NetTaskScheduler.h"
#include "render/modules/SRPScheduler.h"

using Vesk::Rendering::SRP::Modules::NetClient;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

namespace {

// Measures the client's receive path twice: on a prepared byte stream injected in process, and
// over a real loopback socket against an echo thread. FrameStream builds the length-prefixed input
// for the framing and memcpy benchmarks, and MemcpyRate supplies the speed that framing is divided
// by. Both client benchmarks initialise the shared scheduler and install it before creating a
// client. In the loopback one, the benchmark thread must keep calling Update while it waits for
// the connection and for the echoes.
std::vector<std::uint8_t> FrameStream(int frameLength, std::size_t totalBytes) {
    std::vector<std::uint8_t> stream;
    // Whole frames only, and at least one. For 1 MiB, 32-byte payloads give 1048576 / 36 = 29127
    // frames, and 64 KiB payloads give 15 frames or 983100 bytes, so later sums use stream.size()
    // and not the requested total.
    const std::size_t count = std::max<std::size_t>(1, totalBytes / (frameLength + 4));
    stream.reserve(count * (frameLength + 4));
    for (std::size_t i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint32_t>(frameLength);
        // The length is little-endian and counts the payload without these four bytes: 32 becomes
        // 20 00 00 00 in hex, and 65536 becomes 00 00 01 00.
        const std::uint8_t header[4] = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                                        static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
        stream.insert(stream.end(), header, header + 4);
        for (int b = 0; b < frameLength; ++b) stream.push_back(static_cast<std::uint8_t>(i + b));
    }
    return stream;
}

// Bytes per second of memcpy of the stream into a buffer of the same size, measured now.
double MemcpyRate(const std::vector<std::uint8_t>& stream) {
    std::vector<std::uint8_t> target(stream.size());
    const auto start = std::chrono::steady_clock::now();
    int reps = 0;
    // At least one copy is made, and copying goes on for 200 ms so that clock granularity hardly
    // matters. DoNotOptimize and ClobberMemory keep the compiler from dropping copies whose result
    // is not read.
    do {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        ++reps;
    } while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(stream.size()) * reps / seconds;
}

void BM_ReceiveFraming(benchmark::State& state) {
    SRPScheduler::Instance().Initialize();
    Vesk::Rendering::SRP::Modules::NetTaskScheduler::Install(&SRPScheduler::Instance());
    const int frameLength = static_cast<int>(state.range(0));
    const auto stream = FrameStream(frameLength, 1 << 20);
    auto client = NetClient::New();
    // Both limits are far above the 29127 messages of the longest stream, so they do not hold
    // messages back for a later frame.
    client->maxReadMsgCountPerFrame = 1 << 30;
    client->minReadMsgCountPerFrame = 1 << 30;
    std::size_t delivered = 0;
    // The handler refers to a local counter, so the client must not raise this event after the
    // function returns.
    client->ReceiveEvent.Add(NetClient::ReceiveDelegate([&delivered](std::vector<std::uint8_t>& buffer, int length) {
        benchmark::DoNotOptimize(buffer.data());
        delivered += static_cast<std::size_t>(length);
    }));
    // Taken before the clock starts, so its 200 ms are not part of the framing time.
    const double reference = MemcpyRate(stream);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        client->InjectReceived(stream);
        client->ProcessFrame();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = static_cast<double>(stream.size()) * static_cast<double>(state.iterations()) / seconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(stream.size()) * state.iterations());
    // Headers count as bytes on both sides. A value of 0.25 means framing runs at a quarter of the
    // memcpy speed.
    state.counters["vs_memcpy"] = rate / reference;
    benchmark::DoNotOptimize(delivered);
    client->Clear();
    SRPScheduler::Instance().Dispose();
}
// Small frames show the cost per message, large ones the cost per byte.
BENCHMARK(BM_ReceiveFraming)->Arg(32)->Arg(64 * 1024);

void BM_Memcpy(benchmark::State& state) {
    const auto stream = FrameStream(static_cast<int>(state.range(0)), 1 << 20);
    std::vector<std::uint8_t> target(stream.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(stream.size()) * state.iterations());
}
BENCHMARK(BM_Memcpy)->Arg(32)->Arg(64 * 1024);

// A loopback server thread that echoes every byte back.
class EchoServer {
public:
    EchoServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system pick a free one;
        // getsockname reads it back below. Listening starts before the constructor returns, so a
        // client can connect even if the thread has not yet reached accept.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            // Without this, small echoes could be held back to be merged with later ones, and the
            // benchmark would measure that delay.
            int one = 1;
            ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::vector<std::uint8_t> chunk(1 << 16);
            for (;;) {
                ssize_t got = ::recv(connection, chunk.data(), chunk.size(), 0);
                // Zero means the client closed its end, a negative value an error; either ends the
                // thread's work.
                if (got <= 0) break;
                ssize_t sent = 0;
                // send may accept fewer bytes than offered, so the rest is sent from the offset.
                // MSG_NOSIGNAL makes writing to a closed peer return an error and not raise
                // SIGPIPE, which would end the process.
                while (sent < got) {
                    ssize_t n = ::send(connection, chunk.data() + sent, got - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += n;
                }
            }
            ::close(connection);
        });
    }
    // Shutting the listener down wakes a thread still blocked in accept. Once a client has been
    // accepted, the join returns only after that connection ends, so the client must be closed
    // first.
    ~EchoServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    int Port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

void BM_LoopbackEcho(benchmark::State& state) {
    Zemble::Debug::SetConsoleEnabled(false);
    SRPScheduler::Instance().Initialize();
    Vesk::Rendering::SRP::Modules::NetTaskScheduler::Install(&SRPScheduler::Instance());
    // Declared before the client, so it is destroyed after it.
    EchoServer server;
    auto client = NetClient::New();
    // -1 means no answer yet, 0 failed and 1 connected; the loop below pumps the scheduler until
    // the callback replaces the -1.
    std::atomic<int> connected{-1};
    client->Connect("127.0.0.1", server.Port(), NetClient::ConnectDelegate([&connected](bool ok) { connected = ok; }));
    while (connected < 0) SRPScheduler::Instance().Update();
    if (connected != 1) {
        state.SkipWithError("connect failed");
        return;
    }
    client->StartReceive();
    std::int64_t echoed = 0;
    client->ReceiveEvent.Add(NetClient::ReceiveDelegate([&echoed](std::vector<std::uint8_t>&, int) { ++echoed; }));
    const int perRound = static_cast<int>(state.range(0));
    const std::vector<std::uint8_t> message(32, 7);
    for (auto _ : state) {
        // echoed keeps counting across rounds, so the goal moves with it: with 100 messages per
        // round, the third round waits for 300.
        const std::int64_t target = echoed + perRound;
        for (int i = 0; i < perRound; ++i) client->SendMsg(message);
        while (echoed < target) SRPScheduler::Instance().Update();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(perRound) * state.iterations());
    client->Clear();
    client->Disconnect();
    SRPScheduler::Instance().Dispose();
}
// Much of the work happens in the echo thread and the kernel, so wall time is used; the CPU time
// of this thread would not show the message rate.
BENCHMARK(BM_LoopbackEcho)->Arg(100)->UseRealTime();

} // namespace
