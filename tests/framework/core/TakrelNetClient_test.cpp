// The framework TCP client against a loopback server; results reach the test through the
// real Scheduler, run by stepping engine frames.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "framework/core/Endian.h"
#include "framework/core/NetBuffer.h"
#include "framework/core/NetClient.h"
#include "framework/core/NetworkInfo.h"
#include "framework/core/Scheduler.h"
#include "framework/core/WriteMessage.h"
#include "support/LoopbackServer.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/FrameStepper.h"
#include "support/LogCapture.h"

using namespace testing_support;
using testsupport::LogCapture;
using Takrel::NetClient;

namespace {

class TakrelNetClientTest : public ::testing::Test {
protected:
    TakrelNetClientTest() : wasPlaying(Zemble::Application::isPlaying()) {
        Zemble::Application::SetMainThread();
        Zemble::Application::SetIsPlaying(true);
        Takrel::Scheduler::Instance();
    }
    ~TakrelNetClientTest() override {
        for (auto& client : clients) {
            client->Clear();
            if (client->IsConnected()) client->Disconnect();
        }
        clients.clear();
        Takrel::Scheduler::Clear();
        // Restored, not switched off: the suites that run after this one expect the engine
        // as they found it.
        Zemble::Application::SetIsPlaying(wasPlaying);
    }

    // One engine frame: the Scheduler runs what the completions posted.
    void RunTasks() { frames.Step(); }

    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            RunTasks();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::shared_ptr<NetClient> Connected() {
        auto client = NetClient::New();
        clients.push_back(client);
        int result = -1;
        client->Connect("127.0.0.1", server.Port(), NetClient::ConnectDelegate([&result](bool ok) { result = ok; }));
        EXPECT_TRUE(server.Accept());
        EXPECT_TRUE(PumpUntil([&] { return result != -1; }));
        EXPECT_EQ(result, 1);
        client->ReceiveEvent.Add(NetClient::ReceiveDelegate([this](std::vector<std::uint8_t>& buffer, int length) {
            received.emplace_back(buffer.begin(), buffer.begin() + length);
            bufferSizes.push_back(buffer.size());
        }));
        client->DisconnectEvent.Add(NetClient::DisconnectDelegate([this] { ++disconnects; }));
        client->StartReceive();
        return client;
    }

    bool wasPlaying;  // first: read before the members below start the engine
    Zemble::FrameStepper frames;
    std::vector<std::shared_ptr<NetClient>> clients;
    LoopbackServer server;
    LogCapture log;
    std::vector<std::vector<std::uint8_t>> received;
    std::vector<std::size_t> bufferSizes;
    int disconnects = 0;
};

} // namespace

TEST(TakrelNetBuffer, GrowsEnoughForEveryRequestSoNoByteIsDropped) {
    Takrel::NetBuffer buffer(16);
    buffer.Prepare(10);
    for (int i = 0; i < 10; ++i) buffer.Buffer()[i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(buffer.Submit(10));
    buffer.Consume(2);
    // 100 more bytes behind 8 unread: more than twice the array.
    EXPECT_EQ(buffer.Prepare(100), 8);
    EXPECT_GE(buffer.Capacity(), 108);
    EXPECT_TRUE(buffer.Submit(100));
    EXPECT_EQ(buffer.Buffer()[0], 2);

    Takrel::NetBuffer roomy(64);
    roomy.Prepare(40);
    ASSERT_TRUE(roomy.Submit(40));
    roomy.Consume(36);
    const std::uint8_t* array = roomy.Buffer();
    EXPECT_EQ(roomy.Prepare(40), 4);
    EXPECT_EQ(roomy.Buffer(), array) << "an array that is long enough is reused";
}

TEST(TakrelWriteMessage, FramesWithALittleEndianLengthAndPoolsAtMostEight) {
    Takrel::WriteMessage::ClearPool();
    auto message = Takrel::WriteMessage::Alloc();
    message->SetData(std::vector<std::uint8_t>(300, 9));
    EXPECT_EQ(message->Length(), 300);
    ASSERT_EQ(message->BufferLength(), 304);
    EXPECT_EQ(std::vector<std::uint8_t>(message->Buffer(), message->Buffer() + 4), (std::vector<std::uint8_t>{0x2C, 0x01, 0, 0}));
    Takrel::WriteMessage::Free(std::move(message));
    std::vector<std::unique_ptr<Takrel::WriteMessage>> many;
    for (int i = 0; i < 12; ++i) many.push_back(Takrel::WriteMessage::Alloc());
    for (auto& m : many) Takrel::WriteMessage::Free(std::move(m));
    EXPECT_EQ(Takrel::WriteMessage::PooledCount(), 8);
    Takrel::WriteMessage::ClearPool();
}

TEST(TakrelEndian, ReversesByteOrder) {
    EXPECT_EQ(Takrel::Endian::ReverseBytes(std::uint32_t{0x11223344}), 0x44332211u);
    EXPECT_EQ(Takrel::Endian::ReverseBytes(std::uint16_t{0xA1B2}), 0xB2A1u);
    EXPECT_EQ(Takrel::Endian::ReverseBytes(std::uint64_t{0x0102030405060708}), 0x0807060504030201ull);
}

TEST(TakrelNetworkInfo, MacAddressIsADevicesLinkAddressInUpperCaseHexWithoutSeparators) {
    // What the kernel lists for each device, as "02:fc:00:..": every non-zero one is a candidate;
    // with none (a machine with loopback only) the answer is empty.
    std::set<std::string> candidates;
    std::error_code error;
    for (const auto& device : std::filesystem::directory_iterator("/sys/class/net", error)) {
        std::ifstream in(device.path() / "address");
        std::string text, digits;
        std::getline(in, text);
        for (char c : text)
            if (c != ':') digits += char(std::toupper(static_cast<unsigned char>(c)));
        if (!digits.empty() && digits.find_first_not_of('0') != std::string::npos) candidates.insert(digits);
    }
    const std::string mac = Takrel::NetworkInfo::GetMacAddress();
    if (candidates.empty()) {
        EXPECT_EQ(mac, "");
    } else {
        EXPECT_EQ(candidates.count(mac), 1u) << "'" << mac << "' is no device's address";
    }
}

TEST_F(TakrelNetClientTest, SendsOneMessageAtATimeAndCallsEachSendDelegateInOrder) {
    auto client = Connected();
    std::vector<int> done;
    client->SendMsg(std::vector<std::uint8_t>(300, 1), NetClient::SendDelegate([&done] { done.push_back(1); }));
    client->SendMsg(std::vector<std::uint8_t>{2, 2}, NetClient::SendDelegate([&done] {
                        done.push_back(2);
                        throw Zemble::InvalidOperationException("send callback failed");
                    }));
    client->SendMsg(std::vector<std::uint8_t>{3});
    EXPECT_EQ(client->QueuedMessageCount(), 2) << "only one message is in flight";
    // The failing callback reaches the task loop, and the next message still goes out.
    EXPECT_TRUE(PumpUntil([&] { return !client->IsWriting(); }));
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    auto bytes = server.Read(304 + 6 + 5);
    ASSERT_EQ(bytes.size(), 315u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{0x2C, 0x01, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 5, bytes.end()), (std::vector<std::uint8_t>{1, 0, 0, 0, 3}));
}

TEST_F(TakrelNetClientTest, DeliversEveryCompleteMessageOfAReadAndGrowsTheMessageBufferExactly) {
    auto client = Connected();
    std::vector<std::uint8_t> big(20000);
    std::iota(big.begin(), big.end(), 0);
    std::vector<std::uint8_t> stream = Frame({1, 2, 3});
    auto second = Frame(big);
    stream.insert(stream.end(), second.begin(), second.end());
    auto third = Frame({4});
    stream.insert(stream.end(), third.begin(), third.begin() + 2);  // cut inside its length
    server.Send(stream);
    EXPECT_TRUE(PumpUntil([&] { return received.size() == 2; }));
    server.Send(std::vector<std::uint8_t>(third.begin() + 2, third.end()));
    EXPECT_TRUE(PumpUntil([&] { return received.size() == 3; }));
    EXPECT_EQ(received[1], big);
    EXPECT_EQ(received[2], (std::vector<std::uint8_t>{4}));
    EXPECT_EQ(bufferSizes, (std::vector<std::size_t>{16384, 20000, 20000}));
}

TEST_F(TakrelNetClientTest, DisconnectSendsWhatIsQueuedAndRaisesTheEventOnce) {
    auto client = Connected();
    for (std::uint8_t i = 1; i <= 4; ++i) client->SendMsg(std::vector<std::uint8_t>{i});
    client->Disconnect();
    EXPECT_EQ(disconnects, 1);
    auto bytes = server.Read(20, 2000);
    EXPECT_GE(bytes.size(), 15u) << "the three queued messages leave before the close";
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 5, bytes.end()), (std::vector<std::uint8_t>{1, 0, 0, 0, 4}));
    EXPECT_TRUE(server.PeerClosed());
    client->Disconnect();
    EXPECT_EQ(disconnects, 1);
    // Sends on the closed client drop their messages without reporting the close again.
    client->SendMsg(std::vector<std::uint8_t>{9});
    client->SendMsg(std::vector<std::uint8_t>{9});
    EXPECT_EQ(disconnects, 1);
    int again = -1;
    client->Connect("127.0.0.1", server.Port(), NetClient::ConnectDelegate([&again](bool ok) { again = ok; }));
    EXPECT_EQ(again, 0) << "a client connects once";
}

TEST_F(TakrelNetClientTest, FailuresReachTheCallbackOnTheMainThread) {
    auto client = NetClient::New();
    clients.push_back(client);
    std::thread::id calledOn;
    int result = -1;
    client->Connect(std::string(70, 'b') + ".test", 80, NetClient::ConnectDelegate([&](bool ok) {
                        result = ok;
                        calledOn = std::this_thread::get_id();
                    }));
    EXPECT_TRUE(PumpUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(log.Contains("[NetClient]Connect failed: can not resolve DNS."));

    auto refused = NetClient::New();
    clients.push_back(refused);
    int refusedResult = -1;
    refused->Connect("127.0.0.1", LoopbackServer::ClosedPort(), NetClient::ConnectDelegate([&](bool ok) { refusedResult = ok; }));
    EXPECT_TRUE(PumpUntil([&] { return refusedResult != -1; }));
    EXPECT_EQ(refusedResult, 0);
    EXPECT_TRUE(log.Contains("[NetClient]Socket receive: Connection refused"));
    EXPECT_THROW(NetClient::New()->SendMsg(std::vector<std::uint8_t>{1}), Zemble::NullReferenceException);
}

TEST_F(TakrelNetClientTest, PeerClosingAndOversizedLengthsEndTheConnection) {
    auto client = Connected();
    const std::uint32_t huge = 0xFFFFFFF0u;
    server.Send({static_cast<std::uint8_t>(huge), static_cast<std::uint8_t>(huge >> 8), static_cast<std::uint8_t>(huge >> 16),
                 static_cast<std::uint8_t>(huge >> 24)});
    EXPECT_TRUE(PumpUntil([&] { return disconnects == 1; }));
    EXPECT_TRUE(log.Contains("[NetClient]ProcessReadBuffer, frame length 4294967280 exceeds the limit of 16777216 bytes, connection closed."));
    EXPECT_LT(client->ReadBuffer().Capacity(), 1 << 20);
    EXPECT_TRUE(server.PeerClosed());
}

TEST_F(TakrelNetClientTest, DisconnectDuringAPartialWriteKeepsTheStreamWhole) {
    auto client = Connected();
    std::vector<std::uint8_t> big(24 * 1024 * 1024);
    std::iota(big.begin(), big.end(), 0);
    client->SendMsg(big);
    std::vector<std::uint8_t> expected = Frame(big);
    for (std::uint8_t i = 0; i < 3; ++i) {
        client->SendMsg(std::vector<std::uint8_t>{i});
        auto frame = Frame({i});
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    for (int i = 0; i < 5; ++i) RunTasks();
    ASSERT_TRUE(client->IsWriting());
    std::vector<std::uint8_t> got;
    std::thread reader([&] { got = server.Read(expected.size() + 1, 20000); });
    client->Disconnect();
    reader.join();
    EXPECT_EQ(disconnects, 1);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

// As in the connection of the render modules: a disconnect racing its pending receive.
TEST_F(TakrelNetClientTest, ADisconnectRacingItsPendingReceiveRaisesTheEventOnce) {
    constexpr int kRounds = 60;
    int wrong = 0;
    for (int round = 0; round < kRounds; ++round) {
        disconnects = 0;
        auto client = Connected();
        for (std::uint8_t i = 0; i < 64; ++i) client->SendMsg(std::vector<std::uint8_t>(64, i));  // a flush to do
        client->Disconnect();
        for (int f = 0; f < 5; ++f) {
            RunTasks();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (disconnects != 1) ++wrong;
        server.Read(64 * 70, 200);
    }
    EXPECT_EQ(wrong, 0) << "rounds with a wrong number of disconnect events, of " << kRounds;
}
