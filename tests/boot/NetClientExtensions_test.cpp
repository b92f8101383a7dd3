#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "boot/NetClientExtensions.h"
#include "net/NetTestFixture.h"
#include "platform/engine/base/Errors.h"

using namespace testing_support;

namespace {

class SessionKeyTest : public NetTest {
protected:
    SessionKeyTest() { Reset(); }
    ~SessionKeyTest() override { Reset(); }
    static void Reset() {
        NetClientExtensions::SetNeedEncryptMsg(false);
        NetClientExtensions::ForgetEncryptKey();
    }
    static std::vector<std::uint8_t> Key() { return NetClientExtensions::EncryptKey(); }

    LoopbackServer server;
};

} // namespace

TEST_F(SessionKeyTest, AnnouncementFramesTheKeyBehindFFFF0000) {
    auto client = Connected(server);
    NetClientExtensions::TrySendEncryptKeyToServer(*client);
    EXPECT_FALSE(NetClientExtensions::HasEncryptKey()) << "nothing happens while the switch is off";

    NetClientExtensions::SetIsNeedEncryptMsg(*client, true);
    NetClientExtensions::TrySendEncryptKeyToServer(*client);
    const auto key = Key();
    ASSERT_EQ(key.size(), 256u);
    auto wire = server.Read(264);
    ASSERT_EQ(wire.size(), 264u);
    EXPECT_EQ(std::vector<std::uint8_t>(wire.begin(), wire.begin() + 8), (std::vector<std::uint8_t>{0x04, 0x01, 0, 0, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(wire.begin() + 8, wire.end()), key) << "the announcement itself is never XORed";

    // Repeated announcements carry the same key; after ClearEncryptKey a new one.
    PumpUntil([&] { return !client->IsWriting(); });
    NetClientExtensions::TrySendEncryptKeyToServer(*client);
    auto again = server.Read(264);
    EXPECT_EQ(std::vector<std::uint8_t>(again.begin() + 8, again.end()), key);
    NetClientExtensions::ClearEncryptKey(*client);
    EXPECT_FALSE(NetClientExtensions::HasEncryptKey());
    PumpUntil([&] { return !client->IsWriting(); });
    NetClientExtensions::TrySendEncryptKeyToServer(*client);
    auto fresh = server.Read(264);
    EXPECT_NE(std::vector<std::uint8_t>(fresh.begin() + 8, fresh.end()), key);
}

TEST_F(SessionKeyTest, KeyBytesCoverZeroTo254AndNever255) {
    std::set<int> values;
    for (int round = 0; round < 40; ++round) {
        NetClientExtensions::ForgetEncryptKey();
        ASSERT_TRUE(NetClientExtensions::EnsureEncryptKey());
        for (std::uint8_t byte : Key()) {
            ASSERT_NE(byte, 255);
            values.insert(byte);
        }
    }
    EXPECT_EQ(values.size(), 255u) << "10240 draws reach every value of 0..254";
}

TEST_F(SessionKeyTest, SentMessagesAreXoredWithKeyIndexModulo256) {
    auto client = Connected(server);
    std::vector<std::uint8_t> plain(300);
    std::iota(plain.begin(), plain.end(), 0);

    // Switch on but no key yet: sent unchanged.
    NetClientExtensions::SetNeedEncryptMsg(true);
    auto message = plain;
    NetClientExtensions::TrySendEncryptMsg(*client, message);
    EXPECT_EQ(message, plain);
    EXPECT_EQ(server.Read(304), Frame(plain));

    PumpUntil([&] { return !client->IsWriting(); });
    NetClientExtensions::TrySendEncryptKeyToServer(*client);
    server.Read(264);
    const auto key = Key();
    message = plain;
    PumpUntil([&] { return !client->IsWriting(); });
    NetClientExtensions::TrySendEncryptMsg(*client, message);
    auto wire = server.Read(304);
    ASSERT_EQ(wire.size(), 304u);
    EXPECT_EQ(std::vector<std::uint8_t>(wire.begin(), wire.begin() + 4), (std::vector<std::uint8_t>{0x2C, 0x01, 0, 0})) << "the prefix is never XORed";
    for (std::size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(wire[4 + i], plain[i] ^ key[i % 256]) << i;
    EXPECT_EQ(wire[4 + 256], plain[256] ^ key[0]);
    EXPECT_EQ(std::vector<std::uint8_t>(wire.begin() + 4, wire.end()), message) << "the caller's bytes are changed in place";

    // Switch off: plain again, key kept.
    PumpUntil([&] { return !client->IsWriting(); });
    NetClientExtensions::SetNeedEncryptMsg(false);
    message = plain;
    NetClientExtensions::TrySendEncryptMsg(*client, message);
    EXPECT_EQ(server.Read(304), Frame(plain));
    EXPECT_TRUE(NetClientExtensions::HasEncryptKey());
}

TEST_F(SessionKeyTest, ListenersSeeDecodedBytesOncePerDeliveryWhateverTheirNumber) {
    auto client = MakeClient();
    std::vector<std::vector<std::uint8_t>> first, second;
    std::vector<int> lengths;
    auto token = NetClientExtensions::ListenMessage(*client, [&](std::span<const std::uint8_t> bytes, int len) {
        first.emplace_back(bytes.begin(), bytes.end());
        lengths.push_back(len);
    });
    NetClientExtensions::ListenMessage(*client, [&](std::span<const std::uint8_t> bytes, int) { second.emplace_back(bytes.begin(), bytes.end()); });

    const std::vector<std::uint8_t> plain = {0x10, 0x20, 0x30, 0x40};
    client->InjectReceived(Frame(plain));  // arrives before the key exists
    NetClientExtensions::SetNeedEncryptMsg(true);
    ASSERT_TRUE(NetClientExtensions::EnsureEncryptKey());
    const auto key = Key();
    std::vector<std::uint8_t> coded = plain;
    for (std::size_t i = 0; i < coded.size(); ++i) coded[i] ^= key[i];
    client->InjectReceived(Frame(coded));
    client->InjectReceived(Frame({}));
    client->ProcessFrame();

    // Decoding happens at delivery: the message that came before the key is XORed too.
    std::vector<std::uint8_t> early = plain;
    for (std::size_t i = 0; i < early.size(); ++i) early[i] ^= key[i];
    EXPECT_EQ(first, (std::vector<std::vector<std::uint8_t>>{early, plain, {}}));
    EXPECT_EQ(second, first) << "a second listener gets the same decoded bytes";
    EXPECT_EQ(lengths, (std::vector<int>{4, 4, 0}));

    NetClientExtensions::UnlistenMessage(*client, token);
    NetClientExtensions::UnlistenMessage(*client, token);  // not there any more: nothing changes
    EXPECT_EQ(client->ReceiveEvent.Count(), 1u);
}

TEST_F(SessionKeyTest, DisconnectListenersAreAddedAndRemovedByIdentity) {
    auto client = MakeClient();
    int calls = 0;
    NetClient::DisconnectDelegate handler([&calls] { ++calls; });
    auto returned = NetClientExtensions::ListenDisconnect(*client, handler);
    EXPECT_TRUE(returned == handler);
    client->DisconnectEvent.Invoke();
    NetClientExtensions::UnlistenDisconnect(*client, handler);
    client->DisconnectEvent.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(SessionKeyTest, ExplicitTransformNeedsTheKeyAndAValidLength) {
    auto client = MakeClient();
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    EXPECT_NO_THROW(NetClientExtensions::EncryptMsg(*client, bytes, 0));
    EXPECT_THROW(NetClientExtensions::EncryptMsg(*client, bytes, 1), Zemble::NullReferenceException);
    ASSERT_TRUE(NetClientExtensions::EnsureEncryptKey());
    EXPECT_THROW(NetClientExtensions::DecryptMsg(*client, bytes, 4), Zemble::ArgumentOutOfRangeException);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3})) << "a refused call changes nothing";
    // The switch is off, yet the explicit transform applies, and is its own inverse.
    NetClientExtensions::EncryptMsg(*client, bytes, 2);
    EXPECT_EQ(bytes[0], 1 ^ Key()[0]);
    EXPECT_EQ(bytes[2], 3);
    NetClientExtensions::DecryptMsg(*client, bytes, 2);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}
