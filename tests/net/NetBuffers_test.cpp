#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "net/NetByteBuffer.h"
#include "net/NetReceiveQueue.h"
#include "net/NetSendPacket.h"
#include "net/NetSendPacketQueue.h"

using namespace Vesk::Rendering::SRP::Modules;

namespace {

void Fill(NetByteBuffer& buffer, int readPos, int writePos) {
    // Reach the wanted positions through the public operations only.
    buffer.Prepare(writePos);
    for (int i = 0; i < writePos; ++i) buffer.Data()[buffer.WritePos() + i] = static_cast<std::uint8_t>(i);
    ASSERT_TRUE(buffer.Submit(writePos));
    buffer.Consume(readPos);
}

} // namespace

TEST(NetByteBuffer, PrepareMovesWithinTheArrayOnlyWhenTheTailIsShort) {
    NetByteBuffer buffer(131072);
    Fill(buffer, 70000, 70100);
    const std::uint8_t* array = buffer.Data();
    const std::uint8_t first = buffer.Data()[70000];
    EXPECT_EQ(buffer.Prepare(65536), 100);
    EXPECT_EQ(buffer.Data(), array) << "the array is long enough and must be reused";
    EXPECT_EQ(buffer.Capacity(), 131072);
    EXPECT_EQ(buffer.ReadPos(), 0);
    EXPECT_EQ(buffer.Data()[0], first);

    NetByteBuffer other(131072);
    Fill(other, 60000, 60100);
    EXPECT_EQ(other.Prepare(65536), 60100);
    EXPECT_EQ(other.ReadPos(), 60000);
}

TEST(NetByteBuffer, GrowsToTheLargerOfDoubleAndNeededKeepingTheBytesHeld) {
    struct Case {
        int capacity, held, prepare, expectedCapacity;
    };
    const Case cases[] = {
        {16, 10, 10, 32},         // doubling is enough
        {16, 10, 100, 110},       // doubling is not: exactly what is needed
        {131072, 100, 300000, 300100},
    };
    for (const auto& c : cases) {
        NetByteBuffer buffer(c.capacity);
        Fill(buffer, 0, c.held);
        EXPECT_EQ(buffer.Prepare(c.prepare), c.held);
        EXPECT_EQ(buffer.Capacity(), c.expectedCapacity) << c.capacity << "/" << c.prepare;
        for (int i = 0; i < c.held; ++i) ASSERT_EQ(buffer.Data()[i], static_cast<std::uint8_t>(i));
        EXPECT_TRUE(buffer.Submit(c.prepare)) << "the room Prepare made must hold all of it";
    }
}

TEST(NetByteBuffer, SubmitPastTheEndClampsAndConsumeResetsWhenDrained) {
    NetByteBuffer buffer(8);
    EXPECT_TRUE(buffer.Submit(6));
    EXPECT_FALSE(buffer.Submit(3));
    EXPECT_EQ(buffer.WritePos(), 8);
    buffer.Consume(5);
    EXPECT_EQ(buffer.Payload(), 3);
    buffer.Consume(3);
    EXPECT_EQ(buffer.ReadPos(), 0);
    EXPECT_EQ(buffer.WritePos(), 0);
}

TEST(NetReceiveQueue, KeepsMessagesOfAnyLengthInOrder) {
    NetReceiveQueue queue;
    const std::uint8_t source[] = {1, 2, 3, 9, 9, 4, 5, 6, 7, 8};
    queue.Enqueue(source, 0, 3);
    queue.Enqueue(source, 3, 0);
    queue.Enqueue(source, 5, 5);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.Buffer().Payload(), 8);

    std::uint8_t out[8] = {};
    EXPECT_EQ(queue.PeekLength(), 3);
    queue.Dequeue(out);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 3), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(queue.PeekLength(), 0);
    queue.Dequeue(out);
    EXPECT_EQ(queue.PeekLength(), 5);
    queue.Dequeue(out);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 5), (std::vector<std::uint8_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Buffer().ReadPos(), 0);
}

TEST(NetReceiveQueue, GrowsPastItsInitialCapacity) {
    NetReceiveQueue queue;
    std::vector<std::uint8_t> big(100000);
    std::iota(big.begin(), big.end(), 0);
    queue.Enqueue(big.data(), 0, 40000);
    queue.Enqueue(big.data(), 40000, 60000);
    std::vector<std::uint8_t> out(60000);
    queue.Dequeue(out.data());
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 40000, big.begin()));
    queue.Dequeue(out.data());
    EXPECT_TRUE(std::equal(out.begin(), out.end(), big.begin() + 40000));
}

TEST(NetSendPacket, FramesWithALittleEndianLengthAndKeepsItsStreamWhenReused) {
    NetSendPacket::ClearPool();
    auto packet = NetSendPacket::Get();
    EXPECT_FALSE(packet->HasStream());
    EXPECT_EQ(packet->Length(), 0);

    std::vector<std::uint8_t> message(300, 0xAB);
    packet->Set(message);
    ASSERT_EQ(packet->Length(), 304);
    EXPECT_EQ(std::vector<std::uint8_t>(packet->Buffer(), packet->Buffer() + 4), (std::vector<std::uint8_t>{0x2C, 0x01, 0x00, 0x00}));
    EXPECT_EQ(packet->Buffer()[303], 0xAB);

    packet->Set({});
    EXPECT_EQ(packet->Length(), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(packet->Buffer(), packet->Buffer() + 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_GE(packet->StreamCapacity(), 304u) << "a reused packet keeps its grown stream";

    const NetSendPacket* kept = packet.get();
    packet->SendOffset = 7;
    NetSendPacket::Free(std::move(packet));
    auto again = NetSendPacket::Get();
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->SendOffset, 0);
    EXPECT_TRUE(again->HasStream());
    NetSendPacket::Free(std::move(again));
    NetSendPacket::ClearPool();
}

TEST(NetSendPacketPools, HoldAtMostTwentyPacketsAndTwoBatches) {
    NetSendPacket::ClearPool();
    NetSendPacketQueue::ClearPool();
    std::vector<std::unique_ptr<NetSendPacketQueue>> batches;
    const std::uint8_t body[] = {1, 2};
    for (int b = 0; b < 6; ++b) {
        batches.push_back(NetSendPacketQueue::Get());
        for (int i = 0; i < 5; ++i) batches.back()->Add(body);
    }
    EXPECT_EQ(NetSendPacket::PoolCount(), 0);
    for (auto& batch : batches) NetSendPacketQueue::Free(std::move(batch));
    EXPECT_EQ(NetSendPacket::PoolCount(), 20);
    EXPECT_EQ(NetSendPacketQueue::PoolCount(), 2);

    auto reused = NetSendPacketQueue::Get();
    EXPECT_EQ(reused->Count(), 0);
    EXPECT_EQ(reused->Payload(), 0);
    reused->Add(body);
    reused->Add(body);
    EXPECT_EQ(reused->Payload(), 2);
    reused->Advance();
    EXPECT_EQ(reused->Payload(), 1);
    EXPECT_EQ(reused->Current().Length(), 6);
    NetSendPacketQueue::Free(std::move(reused));
    NetSendPacket::ClearPool();
    NetSendPacketQueue::ClearPool();
}
