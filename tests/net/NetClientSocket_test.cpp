// The client over real sockets: a TCP server on loopback, started by each test.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "net/NetSendPacket.h"
#include "net/NetSendPacketQueue.h"
#include "net/NetTestFixture.h"
#include "platform/engine/base/Errors.h"

using namespace testing_support;

namespace {

class NetSocketTest : public NetTest {
protected:
    LoopbackServer server;
    std::vector<std::vector<std::uint8_t>> received;
    int disconnects = 0;

    void Listen(NetClient& client) {
        client.ReceiveEvent.Add(NetClient::ReceiveDelegate([this](std::vector<std::uint8_t>& buffer, int length) {
            received.emplace_back(buffer.begin(), buffer.begin() + length);
        }));
        client.DisconnectEvent.Add(NetClient::DisconnectDelegate([this] { ++disconnects; }));
    }
};

} // namespace

TEST_F(NetSocketTest, ConnectsAndSendsByteExactFrames) {
    auto client = Connected(server);
    EXPECT_TRUE(client->IsConnected());
    client->SendMsg(Message(258, "abc"));
    client->SendMsg(std::vector<std::uint8_t>{});
    client->SendMsg(std::vector<std::uint8_t>{0x2A});
    EXPECT_TRUE(PumpUntil([&] { return !client->IsWriting(); }));
    EXPECT_EQ(server.Read(18), (std::vector<std::uint8_t>{5, 0, 0, 0, 2, 1, 'a', 'b', 'c', 0, 0, 0, 0, 1, 0, 0, 0, 0x2A}));
}

TEST_F(NetSocketTest, ReceivesFramesThatArriveTogetherAndSplit) {
    auto client = Connected(server);
    Listen(*client);
    std::vector<std::uint8_t> stream;
    for (const auto& message : {Message(1, "one"), Message(2, ""), Message(3, "three")}) {
        auto frame = Frame(message);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    server.Send(stream);
    EXPECT_TRUE(PumpUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received[2], Message(3, "three"));

    // A frame cut in two sends is delivered once, after its second half.
    auto frame = Frame(Message(4, std::string(1000, 'q')));
    server.Send(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 3));
    PumpFor(30);
    EXPECT_EQ(received.size(), 3u);
    server.Send(std::vector<std::uint8_t>(frame.begin() + 3, frame.end()));
    EXPECT_TRUE(PumpUntil([&] { return received.size() == 4; }));
    EXPECT_EQ(received[3], Message(4, std::string(1000, 'q')));
    EXPECT_EQ(disconnects, 0);
}

TEST_F(NetSocketTest, PeerClosingMidFrameRaisesDisconnectWithoutDeliveringIt) {
    auto client = Connected(server);
    Listen(*client);
    auto frame = Frame(Message(5, "complete"));
    auto cut = Frame(Message(6, "cut short"));
    frame.insert(frame.end(), cut.begin(), cut.begin() + 7);
    server.Send(frame);
    server.CloseConnection();
    EXPECT_TRUE(PumpUntil([&] { return disconnects == 1; }));
    PumpFor(20);
    EXPECT_EQ(received, std::vector<std::vector<std::uint8_t>>{Message(5, "complete")});
    EXPECT_FALSE(client->IsConnected());
    EXPECT_TRUE(log.Errors().empty()) << "a server closing is not an error";

    // Further sends on the closed client drop their messages; the close was
    // reported already and is not raised again.
    client->SendMsg(Message(1, ""));
    client->SendMsg(Message(1, ""));
    PumpFor(5);
    EXPECT_EQ(disconnects, 1);
    client->Disconnect();
    EXPECT_EQ(disconnects, 1) << "Disconnect on a closed client does nothing";
}

TEST_F(NetSocketTest, RefusedConnectReportsFalseAndLogs) {
    auto client = MakeClient();
    int result = -1;
    client->Connect("127.0.0.1", LoopbackServer::ClosedPort(), [&result](bool ok) { result = ok; });
    EXPECT_TRUE(PumpUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(log.Contains("[NetClient]Socket receive: Connection refused"));
    // The socket stays: this client cannot connect again, and says so at once.
    int again = -1;
    client->Connect("127.0.0.1", server.Port(), [&again](bool ok) { again = ok; });
    EXPECT_EQ(again, 0);

    // Without a callback the failure is only logged.
    auto quiet = MakeClient();
    log.Clear();
    quiet->Connect("127.0.0.1", LoopbackServer::ClosedPort());
    EXPECT_TRUE(PumpUntil([&] { return log.Contains("[NetClient]Socket receive: Connection refused"); }));
}

TEST_F(NetSocketTest, UnresolvableNameReportsFalseAndLogs) {
    auto client = MakeClient();
    int result = -1;
    // A label longer than 63 characters fails in the local resolver, without a query.
    client->Connect(std::string(70, 'a') + ".test", 80, [&result](bool ok) { result = ok; });
    EXPECT_TRUE(PumpUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(log.Contains("[NetClient]Connect failed: can not resolve DNS."));
    EXPECT_FALSE(client->HasSocket());
}

TEST_F(NetSocketTest, ASecondConnectIsRefusedAtOnceEvenWhileResolving) {
    auto client = MakeClient();
    int first = -1, second = -1, third = -1;
    client->Connect("127.0.0.1", server.Port(), [&first](bool ok) { first = ok; });
    client->Connect("127.0.0.1", server.Port(), [&second](bool ok) { second = ok; });
    EXPECT_EQ(second, 0) << "refused before Connect returned";
    EXPECT_TRUE(server.Accept());
    EXPECT_TRUE(PumpUntil([&] { return first != -1; }));
    EXPECT_EQ(first, 1);
    client->Connect("127.0.0.1", server.Port(), [&third](bool ok) { third = ok; });
    EXPECT_EQ(third, 0);
    EXPECT_FALSE(server.Accept(50)) << "no second socket was made";
    client->Connect("127.0.0.1", server.Port());  // without a callback nothing happens
}

TEST_F(NetSocketTest, SendWhileConnectingClosesAndStillAnswersTheConnectCallback) {
    // A listener whose accept queue is full leaves further connects pending.
    LoopbackServer full(0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(full.Port()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
    }
    auto client = MakeClient();
    Listen(*client);
    int result = -1;
    client->Connect("127.0.0.1", full.Port(), [&result](bool ok) { result = ok; });
    ASSERT_TRUE(PumpUntil([&] { return client->HasSocket(); }));
    if (client->IsConnected() || result != -1) {
        for (int fd : fillers) ::close(fd);
        GTEST_SKIP() << "the kernel accepted the connection; cannot hold it in the connecting state";
    }
    client->SendMsg(Message(1, "too early"));
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(PumpUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 0);
    for (int fd : fillers) ::close(fd);
}

TEST_F(NetSocketTest, APeerThatStopsReadingGetsEveryByteOnceItReadsAgain) {
    auto client = Connected(server);
    std::vector<std::uint8_t> big(24 * 1024 * 1024);
    std::iota(big.begin(), big.end(), 0);
    client->SendMsg(big);
    client->SendMsg(Message(77, "tail"));
    PumpFor(50);
    EXPECT_TRUE(client->IsWriting()) << "the kernel cannot take 24 MiB at once: the write is partial";
    EXPECT_EQ(client->WriteMessageCount(), 1);

    std::vector<std::uint8_t> got;
    const std::size_t total = big.size() + 4 + 10;
    std::thread reader([&] { got = server.Read(total, 20000); });
    EXPECT_TRUE(PumpUntil([&] { return !client->IsWriting() && client->WriteMessageCount() == 0; }, 20000));
    reader.join();
    ASSERT_EQ(got.size(), total);
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.begin() + 4), (std::vector<std::uint8_t>{0, 0, 0x80, 0x01}));
    EXPECT_TRUE(std::equal(big.begin(), big.end(), got.begin() + 4));
    EXPECT_EQ(std::vector<std::uint8_t>(got.end() - 10, got.end()), Frame(Message(77, "tail")));
}

TEST_F(NetSocketTest, BatchesTakeFiveMessagesAndTheWriteWarningFiresFromTenBatches) {
    auto client = Connected(server);
    std::vector<int> warnings;
    client->OnWriteCountWarningEvent = [&warnings](int count) { warnings.push_back(count); };
    // Nothing is pumped: the first message is in flight, the rest wait in batches.
    client->SendMsg(Message(1, ""));
    EXPECT_TRUE(client->IsWriting());
    EXPECT_EQ(client->WriteMessageCount(), 0) << "an idle client sends the first message at once";
    for (int i = 0; i < 6; ++i) client->SendMsg(Message(2, ""));
    EXPECT_EQ(client->WriteMessageCount(), 6);
    for (int i = 0; i < 44; ++i) client->SendMsg(Message(3, ""));
    EXPECT_EQ(client->WriteMessageCount(), 50);
    EXPECT_TRUE(warnings.empty());
    client->SendMsg(Message(4, ""));
    EXPECT_EQ(warnings, std::vector<int>{50});
    for (int i = 0; i < 4; ++i) client->SendMsg(Message(4, ""));
    EXPECT_EQ(warnings.size(), 1u);
    client->SendMsg(Message(4, ""));
    EXPECT_EQ(warnings, (std::vector<int>{50, 55}));

    log.Clear();
    client->PrintWriteQueueDebugLog();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"total write buffer:56\t[3] 44\t[2] 6\t[4] 6\t"});

    EXPECT_TRUE(PumpUntil([&] { return !client->IsWriting(); }));
    EXPECT_EQ(server.Read(57 * 6).size(), 57u * 6);
    EXPECT_LE(Vesk::Rendering::SRP::Modules::NetSendPacket::PoolCount(), 20);
    EXPECT_LE(Vesk::Rendering::SRP::Modules::NetSendPacketQueue::PoolCount(), 2);
    log.Clear();
    client->PrintWriteQueueDebugLog();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"total write buffer:0\t"});
}

TEST_F(NetSocketTest, DisconnectFlushesEveryMessageClosesAndRaisesTheEventOnce) {
    auto client = Connected(server);
    Listen(*client);
    for (int i = 0; i < 8; ++i) client->SendMsg(Message(static_cast<std::uint16_t>(i), "m"));
    client->Disconnect();
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(client->IsConnected());
    // The message in flight and the queued batches all went out before the close.
    auto bytes = server.Read(8 * 7 + 1, 2000);
    ASSERT_EQ(bytes.size(), 8u * 7);
    for (std::uint16_t i = 0; i < 8; ++i)
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + i * 7, bytes.begin() + i * 7 + 7), Frame(Message(i, "m")));
    EXPECT_TRUE(server.PeerClosed());
    client->Disconnect();
    EXPECT_EQ(disconnects, 1);
}

TEST_F(NetSocketTest, QueuedMessagesLostToAFailureAreReported) {
    auto client = Connected(server);
    Listen(*client);
    std::vector<std::uint8_t> big(24 * 1024 * 1024, 1);
    client->SendMsg(big);
    for (int i = 0; i < 3; ++i) client->SendMsg(Message(9, "x"));
    server.CloseConnection();
    EXPECT_TRUE(PumpUntil([&] { return disconnects >= 1; }, 10000));
    bool reported = false;
    for (const auto& line : log.Lines())
        if (line.message.find("queued message(s) were not sent before the connection closed.") != std::string::npos) reported = true;
    EXPECT_TRUE(reported);
}

TEST_F(NetSocketTest, OptionsReachTheSocket) {
    auto client = Connected(server);
    client->SetReceiveTimeout(1500);
    client->SetSendTimeout(2000);
    EXPECT_EQ(client->ReceiveTimeout(), 1500);
    EXPECT_EQ(client->SendTimeout(), 2000);
    // Keep-alive is read back from the client's socket itself; milliseconds round up to seconds.
    const int fd = server.ClientDescriptor();
    ASSERT_GE(fd, 0);
    auto option = [fd](int level, int name) {
        int value = -1;
        socklen_t size = sizeof value;
        EXPECT_EQ(::getsockopt(fd, level, name, &value, &size), 0);
        return value;
    };
    client->SetKeepAlive(1, 5000, 1500);
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), 5);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPINTVL), 2);
    client->SetKeepAlive(0, 0, 0);
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 0);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), 5);  // off leaves the timings alone
}

TEST_F(NetSocketTest, ConnectWithoutStartReceiveReceivesNothing) {
    auto client = MakeClient();
    Listen(*client);
    int result = -1;
    client->Connect("127.0.0.1", server.Port(), [&result](bool ok) { result = ok; });
    EXPECT_TRUE(server.Accept());
    EXPECT_TRUE(PumpUntil([&] { return result == 1; }));
    server.Send(Frame(Message(1, "hello")));
    PumpFor(30);
    EXPECT_TRUE(received.empty());
    client->StartReceive();
    client->StartReceive();  // a second call while one receive is outstanding changes nothing
    EXPECT_TRUE(PumpUntil([&] { return received.size() == 1; }));
}

TEST_F(NetSocketTest, DisconnectDuringAPartialWriteFinishesItBeforeTheQueueAndLosesNothing) {
    auto client = Connected(server);
    Listen(*client);
    std::vector<std::uint8_t> big(24 * 1024 * 1024);
    std::iota(big.begin(), big.end(), 0);
    client->SendMsg(big);
    std::vector<std::uint8_t> expected = Frame(big);
    for (std::uint16_t i = 0; i < 7; ++i) {
        client->SendMsg(Message(i, "after"));
        auto frame = Frame(Message(i, "after"));
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    PumpFor(20);
    ASSERT_TRUE(client->IsWriting()) << "the big message is still being written";

    std::vector<std::uint8_t> got;
    std::thread reader([&] { got = server.Read(expected.size() + 1, 20000); });
    client->Disconnect();
    reader.join();
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(client->IsWriting());
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the stream must hold every frame whole and in order";
    EXPECT_TRUE(log.Errors().empty());
    PumpFor(10);
}

// The shutdown of a disconnect ends the pending receive with end-of-stream on the I/O thread
// while the main thread is still closing: the event must still come once per connection.
TEST_F(NetSocketTest, ADisconnectRacingItsPendingReceiveRaisesTheEventOnce) {
    constexpr int kRounds = 60;
    int wrong = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto client = Connected(server);
        disconnects = 0;
        Listen(*client);
        for (int i = 0; i < 64; ++i) client->SendMsg(Message(7, std::string(64, 'x')));  // a flush to do
        client->Disconnect();
        PumpFor(5);
        if (disconnects != 1) ++wrong;
        server.Read(64 * 70, 200);
    }
    EXPECT_EQ(wrong, 0) << "rounds with a wrong number of disconnect events, of " << kRounds;
}
