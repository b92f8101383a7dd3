// The socket core both TCP clients stand on, against a loopback server, with its completions
// handed to a real main-thread queue as the clients hand them to their schedulers.
#include "framework/core/TcpSocketCore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "framework/core/MainThreadQueue.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"

namespace {

using Takrel::MainThreadQueue;
using Takrel::TcpSocketCore;

// An I/O thread like the clients' own: started on first use and never ended.
asio::io_context& IoContext() {
    struct Service {
        asio::io_context context;
        asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(context)};
        Service() {
            std::thread([this] { context.run(); }).detach();
        }
    };
    static Service* service = new Service();
    return service->context;
}

class TcpSocketCoreTest : public ::testing::Test {
protected:
    void RunPosted() {
        queue->TakePosted();
        queue->RunBatch([](MainThreadQueue::Task& task) { task(); });
    }
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            RunPosted();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Connects the core to the loopback server; the outcome as the report gave it.
    int Connect(int port) {
        int result = -1;
        const bool started = core->Connect("127.0.0.1", port, 0, owner, [&result](bool connected) { result = connected; });
        EXPECT_TRUE(started);
        EXPECT_TRUE(PumpUntil([&] { return result != -1; }));
        return result;
    }

    // As in the clients, the completions keep the core (and what it posts to) alive until
    // they have run.
    std::shared_ptr<MainThreadQueue> queue = std::make_shared<MainThreadQueue>();
    std::shared_ptr<TcpSocketCore> core =
        std::make_shared<TcpSocketCore>(IoContext(), [queue = queue](std::function<void()> task) { queue->Post(std::move(task)); });
    std::shared_ptr<void> owner = core;
    testing_support::LoopbackServer server;
    testsupport::LogCapture log;
};

TEST_F(TcpSocketCoreTest, OneConnectionPerCoreAndItsOutcomeComesThroughThePost) {
    EXPECT_FALSE(core->HasSocket());
    EXPECT_THROW(core->RequireSocket("SendMsg"), Zemble::NullReferenceException);
    int result = -1;
    ASSERT_TRUE(core->Connect("127.0.0.1", server.Port(), 4096, owner, [&result](bool connected) { result = connected; }));
    // A second Connect, even during the first one's look-up, is refused and reports nothing.
    int second = -1;
    EXPECT_FALSE(core->Connect("127.0.0.1", server.Port(), 0, owner, [&second](bool connected) { second = connected; }));
    ASSERT_TRUE(server.Accept());
    // Nothing is reported before the main thread takes its turn.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(result, -1);
    ASSERT_TRUE(PumpUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(second, -1);
    EXPECT_TRUE(core->IsConnected());
    {
        std::lock_guard lock(core->Mutex());
        EXPECT_EQ(core->ReceiveRefusal(), "");
    }
    core->Close();
    EXPECT_TRUE(core->IsClosed());
    std::lock_guard lock(core->Mutex());
    EXPECT_EQ(core->ReceiveRefusal(), "the socket is closed.");
}

TEST_F(TcpSocketCoreTest, AConnectToAClosedPortReportsFailure) {
    EXPECT_EQ(Connect(testing_support::LoopbackServer::ClosedPort()), 0);
    EXPECT_FALSE(core->IsConnected());
    EXPECT_TRUE(log.Contains("[NetClient]Socket receive: "));
}

TEST_F(TcpSocketCoreTest, TheDisconnectFlushWritesMoreBuffersThanOneCallTakesInOrderThenShutsDown) {
    ASSERT_EQ(Connect(server.Port()), 1);
    ASSERT_TRUE(server.Accept());
    // More pieces than one sendmsg takes, and more bytes than the socket buffers hold, so the
    // write goes on from where a partial send stopped.
    std::vector<std::vector<std::uint8_t>> pieces;
    std::vector<asio::const_buffer> buffers;
    std::vector<std::uint8_t> expected;
    for (int i = 0; i < 3 * IOV_MAX; ++i) {
        pieces.emplace_back(i % 7 == 0 ? 0 : 997, static_cast<std::uint8_t>(i));
        expected.insert(expected.end(), pieces.back().begin(), pieces.back().end());
    }
    for (const auto& piece : pieces) buffers.emplace_back(piece.data(), piece.size());
    std::vector<std::uint8_t> got;
    std::thread reader([&] { got = server.Read(expected.size(), 10000); });
    std::string failure;
    {
        std::lock_guard lock(core->Mutex());
        failure = core->FlushAndShutdown(buffers);
    }
    reader.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_TRUE(core->IsClosed());
    EXPECT_TRUE(server.PeerClosed());
}

TEST_F(TcpSocketCoreTest, ReadEndsAreSortedAndTheDisconnectIsReportedOnce) {
    ASSERT_EQ(Connect(server.Port()), 1);
    EXPECT_EQ(core->ReadCompleted({}, 12), TcpSocketCore::ReadEnd::Data);
    EXPECT_EQ(core->ReadCompleted({}, 0), TcpSocketCore::ReadEnd::Closed);
    EXPECT_EQ(core->ReadCompleted(asio::error::eof, 0), TcpSocketCore::ReadEnd::Closed);
    EXPECT_EQ(core->ReadCompleted(asio::error::connection_reset, 0), TcpSocketCore::ReadEnd::Closed);
    EXPECT_TRUE(log.Contains("Socket receive: "));
    EXPECT_EQ(core->ReadCompleted(asio::error::operation_aborted, 0), TcpSocketCore::ReadEnd::Stale);
    core->Close();
    EXPECT_EQ(core->ReadCompleted({}, 12), TcpSocketCore::ReadEnd::Stale) << "a read that ends after the close is stale";
    EXPECT_TRUE(core->FirstDisconnect());
    EXPECT_FALSE(core->FirstDisconnect());
}

TEST(TcpSocketCoreFrames, TheFrameHeadIsBoundedBeforeTheFrameIsWhole) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::int64_t max;
        TcpSocketCore::FrameHead head;
        std::uint32_t length;
    } cases[] = {
        {{}, 16, TcpSocketCore::FrameHead::Incomplete, 0},
        {{3, 0, 0}, 16, TcpSocketCore::FrameHead::Incomplete, 0},
        {{3, 0, 0, 0, 'a', 'b'}, 16, TcpSocketCore::FrameHead::Incomplete, 3},
        {{3, 0, 0, 0, 'a', 'b', 'c'}, 16, TcpSocketCore::FrameHead::Complete, 3},
        {{0, 0, 0, 0}, 16, TcpSocketCore::FrameHead::Complete, 0},
        {{16, 0, 0, 0}, 16, TcpSocketCore::FrameHead::Incomplete, 16},  // at the limit: waits
        {{17, 0, 0, 0}, 16, TcpSocketCore::FrameHead::TooLong, 17},     // refused before the body
        {{0x01, 0x02, 0x03, 0x04}, 0x7fffffff, TcpSocketCore::FrameHead::Incomplete, 0x04030201},
        {{0xff, 0xff, 0xff, 0xff}, 0x7fffffff, TcpSocketCore::FrameHead::TooLong, 0xffffffffu},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        std::uint32_t length = 0;
        EXPECT_EQ(TcpSocketCore::ReadFrameHead(c.bytes.data(), static_cast<int>(c.bytes.size()), c.max, length), c.head)
            << c.bytes.size() << " bytes, max " << c.max;
        EXPECT_EQ(length, c.length);
    }
    EXPECT_TRUE(log.Contains("frame length 17 exceeds the limit of 16 bytes"));
}

} // namespace
