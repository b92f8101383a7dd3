// The receive side below the socket: bytes fed to the client are cut into frames, queued and
// delivered with the per-frame budget.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "net/NetTestFixture.h"
#include "platform/engine/base/Errors.h"

using namespace testing_support;

namespace {

class NetFramingTest : public NetTest {
protected:
    std::shared_ptr<NetClient> client = MakeClient();
    std::vector<std::vector<std::uint8_t>> received;

    void Record() {
        client->ReceiveEvent.Add(NetClient::ReceiveDelegate([this](std::vector<std::uint8_t>& buffer, int length) {
            received.emplace_back(buffer.begin(), buffer.begin() + length);
        }));
    }

    static std::vector<std::uint8_t> Frames(const std::vector<std::vector<std::uint8_t>>& messages) {
        std::vector<std::uint8_t> stream;
        for (const auto& message : messages) {
            auto frame = Frame(message);
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        return stream;
    }

};

} // namespace

TEST_F(NetFramingTest, AFrameSplitAtEveryByteBoundaryIsQueuedOnceWhenComplete) {
    const std::vector<std::vector<std::uint8_t>> messages = {Message(258, "abc"), {}, {7}, Message(9, std::string(40, 'x'))};
    const auto stream = Frames(messages);
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        auto fresh = MakeClient();
        std::vector<std::vector<std::uint8_t>> got;
        fresh->ReceiveEvent.Add(NetClient::ReceiveDelegate(
            [&got](std::vector<std::uint8_t>& buffer, int length) { got.emplace_back(buffer.begin(), buffer.begin() + length); }));
        fresh->InjectReceived(std::span(stream.data(), split));
        // Frames complete before the split are queued, the rest waits for its bytes.
        std::size_t complete = 0, offset = 0;
        for (const auto& message : messages) {
            if (offset + 4 + message.size() > split) break;
            offset += 4 + message.size();
            ++complete;
        }
        ASSERT_EQ(fresh->ReadMessageCount(), static_cast<int>(complete)) << "split at " << split;
        fresh->InjectReceived(std::span(stream.data() + split, stream.size() - split));
        ASSERT_EQ(fresh->ReadMessageCount(), static_cast<int>(messages.size())) << "split at " << split;
        fresh->ProcessFrame();
        ASSERT_EQ(got, messages) << "split at " << split;
        EXPECT_EQ(fresh->ReadBuffer().Payload(), 0);
        fresh->Clear();
    }
}

TEST_F(NetFramingTest, SeveralFramesInOneReceiveAreAllQueuedAndDeliveredInOrder) {
    Record();
    std::vector<std::vector<std::uint8_t>> messages;
    for (int i = 0; i < 8; ++i) messages.push_back(Message(static_cast<std::uint16_t>(i), std::string(i, 'a' + i)));
    client->InjectReceived(Frames(messages));
    EXPECT_EQ(client->ReadMessageCount(), 8);
    client->ProcessFrame();
    EXPECT_EQ(received, messages);
    EXPECT_EQ(client->ReadMessageCount(), 0);
}

TEST_F(NetFramingTest, DeliveryBudgetIsAFifthOfTheBacklogWithinItsBounds) {
    struct Case {
        int waiting, delivered;
    };
    const Case cases[] = {{1, 1}, {9, 9}, {10, 10}, {49, 10}, {55, 11}, {999, 199}, {1000, 200}, {5000, 200}};
    for (const auto& c : cases) {
        auto fresh = MakeClient();
        int count = 0;
        fresh->ReceiveEvent.Add(NetClient::ReceiveDelegate([&count](std::vector<std::uint8_t>&, int) { ++count; }));
        std::vector<std::uint8_t> stream;
        for (int i = 0; i < c.waiting; ++i) {
            auto frame = Frame(Message(1, "z"));
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        fresh->InjectReceived(stream);
        fresh->ProcessFrame();
        EXPECT_EQ(count, c.delivered) << c.waiting << " waiting";
        EXPECT_EQ(fresh->ReadMessageCount(), c.waiting - c.delivered);
        fresh->Clear();
    }
}

TEST_F(NetFramingTest, ReadWarningNeedsMoreThanTenTimesTheMaximumWaiting) {
    std::vector<int> warnings;
    client->OnReadCountWarningEvent = [&warnings](int left) { warnings.push_back(left); };
    client->maxReadMsgCountPerFrame = 200;
    auto feed = [&](int n) {
        std::vector<std::uint8_t> stream;
        for (int i = 0; i < n; ++i) {
            auto frame = Frame({});
            stream.insert(stream.end(), frame.begin(), frame.end());
        }
        client->InjectReceived(stream);
    };
    feed(2000);
    client->ProcessFrame();
    EXPECT_TRUE(warnings.empty());
    feed(201);  // 1800 left + 201 = 2001 waiting
    client->ProcessFrame();
    EXPECT_EQ(warnings, std::vector<int>{1801});

    client->OnReadCountWarningEvent = [](int) { throw Zemble::InvalidOperationException("warning failed"); };
    feed(400);
    client->ProcessFrame();
    EXPECT_TRUE(log.Contains("warning failed"));
}

TEST_F(NetFramingTest, AFailingHandlerIsLoggedAndTheOtherMessagesAreDelivered) {
    std::vector<int> lengths;
    client->ReceiveEvent.Add(NetClient::ReceiveDelegate([&](std::vector<std::uint8_t>&, int length) {
        if (length == 2) throw Zemble::InvalidOperationException("bad message");
        lengths.push_back(length);
    }));
    client->InjectReceived(Frames({{1}, {1, 2}, {1, 2, 3}}));
    client->ProcessFrame();
    EXPECT_EQ(lengths, (std::vector<int>{1, 3}));
    EXPECT_TRUE(log.Contains("[NetClient]ProcessReadBuffer, Exception, InvalidOperationException: bad message"));
}

TEST_F(NetFramingTest, MessageBufferGrowsToExactlyTheLongestMessageAndIsReused) {
    std::vector<std::size_t> bufferSizes;
    client->ReceiveEvent.Add(NetClient::ReceiveDelegate(
        [&](std::vector<std::uint8_t>& buffer, int) { bufferSizes.push_back(buffer.size()); }));
    std::vector<std::uint8_t> big(20000);
    std::iota(big.begin(), big.end(), 0);
    client->InjectReceived(Frames({Message(1, "short"), big, Message(2, "after")}));
    client->ProcessFrame();
    EXPECT_EQ(bufferSizes, (std::vector<std::size_t>{16384, 20000, 20000}));
    EXPECT_EQ(client->MessageBuffer()[2], 'a') << "the last message lies at the front of the reused buffer";
}

TEST_F(NetFramingTest, AFrameLongerThanTheReadBufferMakesItGrow) {
    Record();
    std::vector<std::uint8_t> big(300000, 0x5A);
    client->InjectReceived(Frames({big}));
    ASSERT_EQ(client->ReadMessageCount(), 1);
    EXPECT_GE(client->ReadBuffer().Capacity(), 300004);
    client->ProcessFrame();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], big);
}

TEST_F(NetFramingTest, AnOversizedLengthClosesTheConnectionWithoutAllocating) {
    const std::uint32_t lengths[] = {16u * 1024 * 1024 + 1, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    for (std::uint32_t length : lengths) {
        auto fresh = MakeClient();
        int disconnects = 0;
        fresh->DisconnectEvent.Add(NetClient::DisconnectDelegate([&disconnects] { ++disconnects; }));
        const int capacityBefore = fresh->ReadBuffer().Capacity();
        std::vector<std::uint8_t> header = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                            static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24), 1, 2};
        fresh->InjectReceived(header);
        EXPECT_EQ(disconnects, 1) << length;
        EXPECT_EQ(fresh->ReadMessageCount(), 0);
        EXPECT_EQ(fresh->ReadBuffer().Capacity(), capacityBefore);
        EXPECT_EQ(fresh->ReadBuffer().Payload(), 0);
        EXPECT_TRUE(log.Contains("[NetClient]ProcessReadBuffer, frame length " + std::to_string(length) +
                                 " exceeds the limit of 16777216 bytes, connection closed."));
        fresh->Clear();
    }
    // The limit is a setting: a larger one lets the frame wait for its bytes.
    client->maxFrameLength = 32 * 1024 * 1024;
    const std::uint32_t length = 16u * 1024 * 1024 + 1;
    client->InjectReceived(std::vector<std::uint8_t>{static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                                     static_cast<std::uint8_t>(length >> 16), 0});
    EXPECT_EQ(client->ReadBuffer().Payload(), 4);
}

TEST_F(NetFramingTest, AfterClearMessagesAreQueuedButNeverDelivered) {
    Record();
    int disconnects = 0;
    client->DisconnectEvent.Add(NetClient::DisconnectDelegate([&disconnects] { ++disconnects; }));
    EXPECT_EQ(SRPScheduler::Instance().FrameListenerCount(), 1);
    client->Clear();
    EXPECT_FALSE(client->IsListening());
    EXPECT_EQ(SRPScheduler::Instance().FrameListenerCount(), 0);
    client->Clear();  // twice is harmless
    client->InjectReceived(Frames({{1, 0}, {2, 0}}));
    SRPScheduler::Instance().Update();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(client->ReadMessageCount(), 2);
    EXPECT_TRUE(client->DisconnectEvent.Empty());
}

TEST_F(NetFramingTest, TheFrameListenerDeliversInTheSchedulerUpdate) {
    Record();
    client->InjectReceived(Frames({{1, 0}}));
    EXPECT_TRUE(received.empty());
    SRPScheduler::SetEngineRunning(false);
    SRPScheduler::Instance().EngineUpdate();
    EXPECT_TRUE(received.empty()) << "nothing is delivered while the render engine is not running";
    SRPScheduler::SetEngineRunning(true);
    SRPScheduler::Instance().EngineUpdate();
    EXPECT_EQ(received.size(), 1u);
    SRPScheduler::SetEngineRunning(false);
}

TEST_F(NetFramingTest, ReadQueueStatisticsCountIdsLargestFirst) {
    client->InjectReceived(Frames({Message(7, "a"), Message(3, ""), Message(7, "bb"), Message(7, ""), Message(3, "c"), Message(500, "")}));
    log.Clear();
    client->PrintReadQueueDebugLog();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"total read buffer:6\t[7] 3\t[3] 2\t[500] 1\t"});
    client->ProcessFrame();
    log.Clear();
    client->PrintReadQueueDebugLog();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"total read buffer:0\t"});
}

TEST_F(NetFramingTest, CallsThatNeedASocketFailBeforeConnect) {
    const std::uint8_t body[] = {1, 0};
    EXPECT_THROW(client->SendMsg(body), Zemble::NullReferenceException);
    EXPECT_THROW(client->Disconnect(), Zemble::NullReferenceException);
    EXPECT_THROW(client->SetKeepAlive(1, 1000, 1000), Zemble::NullReferenceException);
    EXPECT_THROW(client->SetReceiveTimeout(10), Zemble::NullReferenceException);
    EXPECT_THROW((void)client->SendTimeout(), Zemble::NullReferenceException);
    log.Clear();
    EXPECT_THROW(client->StartReceive(), Zemble::NullReferenceException);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"[NetClient]Socket receive: the client has no socket."});
}

TEST(NetClientKeepAlive, BlockHoldsTheThreeValuesLittleEndian) {
    const auto block = NetClient::KeepAliveBlock(1, 0x01020304, 0xA0B0C0D0);
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.end()),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 4, 3, 2, 1, 0xD0, 0xC0, 0xB0, 0xA0}));
}
