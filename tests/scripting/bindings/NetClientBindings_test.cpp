// The connection bindings from Lua: delivery budgets on a real client, a TCP server on
// loopback, the session key, and handlers that outlive their Lua state.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BindingsFixture.h"
#include "boot/NetClientExtensions.h"
#include "support/LoopbackServer.h"
#include "net/NetClient.h"
#include "render/modules/SRPScheduler.h"

namespace BindingsTest {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing_support::LoopbackServer;
using Vesk::Rendering::SRP::Modules::NetClient;
using Vesk::Rendering::SRP::Modules::SRPScheduler;

// n frames of one byte each (length prefix 1, then the byte).
std::vector<std::uint8_t> Frames(int n) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < n; ++i) bytes.insert(bytes.end(), {1, 0, 0, 0, static_cast<std::uint8_t>(i)});
    return bytes;
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        SRPScheduler::Instance().Update();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class NetClientBindings : public BindingsFixture {
protected:
    void SetUp() override {
        Vesk::Rendering::SRP::Modules::NetTaskScheduler::Install(&SRPScheduler::Instance());  // as start-up does
        SRPScheduler::Instance().Initialize();
        BindingsFixture::SetUp();
    }
    void TearDown() override {
        BindingsFixture::TearDown();
        // The render scheduler keeps every client until it is cleared.
        for (auto& c : clients) {
            c->ReceiveEvent.Add(NetClient::ReceiveDelegate([](std::vector<std::uint8_t>&, int) {}));
            c->DisconnectEvent.Add(NetClient::DisconnectDelegate([] {}));
            c->Clear();
            if (c->IsConnected()) c->Disconnect();
        }
        clients.clear();
        NetClientExtensions::SetNeedEncryptMsg(false);
        NetClientExtensions::ForgetEncryptKey();
        SRPScheduler::Instance().Dispose();
    }
    // A client made by Lua as the global `name`, kept here as well.
    std::shared_ptr<NetClient> LuaClient(const char* name) {
        EXPECT_EQ(Run(std::string(name) + " = NetClient.New()"), "");
        lua_getglobal(L(), name);
        auto client = ZLua::StackTraits<std::shared_ptr<NetClient>>::Check(L(), -1);
        lua_pop(L(), 1);
        clients.push_back(client);
        return client;
    }
    std::vector<std::shared_ptr<NetClient>> clients;
};

TEST_F(NetClientBindings, DeliveryBudgetPerFrameAndTheReadWarning) {
    auto client = LuaClient("c");
    ASSERT_EQ(Run("got = 0 warned = -1 c:ListenMessage(function(bytes, len) got = got + 1 end)"
                  " c.OnReadCountWarningEvent = function(n) warned = n end"),
              "");
    struct Case {
        int waiting, delivered, warning;
    };
    for (const Case& k : {Case{3, 3, -1}, Case{30, 10, -1}, Case{60, 12, -1}, Case{2000, 200, -1}, Case{2001, 200, 1801}}) {
        ASSERT_EQ(Run("got = 0 warned = -1"), "");
        client->InjectReceived(Frames(k.waiting));
        SRPScheduler::Instance().Update();
        EXPECT_EQ(Eval("got"), std::to_string(k.delivered)) << k.waiting;
        EXPECT_EQ(Eval("warned"), std::to_string(k.warning)) << k.waiting;
        EXPECT_EQ(Eval("c.ReadMessageCount"), std::to_string(k.waiting - k.delivered)) << k.waiting;
        while (client->ReadMessageCount() > 0) SRPScheduler::Instance().Update();
    }
    // The budgets are plain fields the next frame reads.
    ASSERT_EQ(Run("c.minReadMsgCountPerFrame = 2.9 got = 0"), "");
    client->InjectReceived(Frames(5));
    SRPScheduler::Instance().Update();
    EXPECT_EQ(Eval("got"), "2");
}

// Script numbers at the int range's ends: a read length whose receive buffer (twice the length)
// an int cannot size is refused with the range and changes nothing; the largest delivery
// maximum delivers and warns without overflowing its product.
TEST_F(NetClientBindings, ReadLengthsAndBudgetsAtTheIntRangesEnds) {
    auto client = LuaClient("c");
    ASSERT_EQ(Run("c:SetReadLength(4096)"), "");
    EXPECT_EQ(client->ReadLength(), 4096);
    for (const char* length : {"0", "-1", "1073741824", "2147483647", "-2147483648"}) {
        SCOPED_TRACE(length);
        EXPECT_THAT(Run(std::string("c:SetReadLength(") + length + ")"),
                    AllOf(HasSubstr("SetReadLength"), HasSubstr("outside 1..1073741823")));
        EXPECT_EQ(client->ReadLength(), 4096);
    }
    // The kept buffer still cuts frames.
    ASSERT_EQ(Run("got = 0 c:ListenMessage(function(bytes, len) got = got + 1 end)"), "");
    client->InjectReceived(Frames(3));
    SRPScheduler::Instance().Update();
    EXPECT_EQ(Eval("got"), "3");

    struct Case {
        const char* maximum;
        int waiting, delivered;
        const char* warning;
    };
    for (const Case& k : {Case{"2147483647", 60, 12, "-1"}, Case{"214748365", 60, 12, "-1"}, Case{"-2147483648", 3, 3, "0"},
                          Case{"0", 60, 0, "60"}}) {
        SCOPED_TRACE(k.maximum);
        ASSERT_EQ(Run(std::string("got = 0 warned = -1 c.OnReadCountWarningEvent = function(n) warned = n end"
                                  " c.maxReadMsgCountPerFrame = ") + k.maximum),
                  "");
        client->InjectReceived(Frames(k.waiting));
        SRPScheduler::Instance().Update();
        EXPECT_EQ(Eval("got"), std::to_string(k.delivered));
        EXPECT_EQ(Eval("warned"), k.warning);
        ASSERT_EQ(Run("c.maxReadMsgCountPerFrame = 200"), "");
        while (client->ReadMessageCount() > 0) SRPScheduler::Instance().Update();
    }
}

TEST_F(NetClientBindings, ListenUnlistenAndTheEventMembers) {
    auto client = LuaClient("c");
    ASSERT_EQ(Run("texts = {} fn = function(bytes, len) texts[#texts + 1] = bytes .. '/' .. len end"
                  " handle = c:ListenMessage(fn) raw = 0"
                  " c.ReceiveEvent = c.ReceiveEvent + function(buffer, len) raw = raw + len end"),
              "");
    client->InjectReceived(std::vector<std::uint8_t>{2, 0, 0, 0, 'h', 'i'});
    SRPScheduler::Instance().Update();
    EXPECT_EQ(Eval("texts[1]"), "hi/2");
    EXPECT_EQ(Eval("raw"), "2");
    // The function itself is a new delegate that matches nothing; the returned handle removes it.
    ASSERT_EQ(Run("c:UnlistenMessage(fn)"), "");
    client->InjectReceived(std::vector<std::uint8_t>{1, 0, 0, 0, 'a'});
    SRPScheduler::Instance().Update();
    EXPECT_EQ(Eval("#texts"), "2");
    ASSERT_EQ(Run("c:UnlistenMessage(handle)"), "");
    client->InjectReceived(std::vector<std::uint8_t>{1, 0, 0, 0, 'b'});
    SRPScheduler::Instance().Update();
    EXPECT_EQ(Eval("#texts"), "2");
    EXPECT_EQ(Eval("raw"), "4");

    EXPECT_THAT(Eval("(function() c.DisconnectEvent = function() end end)()"),
                HasSubstr("The event 'Vesk.Rendering.SRP.Modules.NetClient.DisconnectEvent' can only appear on the left hand side of += or "
                          "-= when used outside of the type 'Vesk.Rendering.SRP.Modules.NetClient'"));
    EXPECT_EQ(Eval("c:ListenDisconnect(function() end) ~= nil"), "true");
    EXPECT_EQ(Eval("NetClient.ConnectDelegate(function() end) ~= nil"), "true");
    // No socket yet: a null reference, not the nil-index text (self is valid).
    EXPECT_THAT(Eval("c.ReceiveTimeout"), ::testing::Not(HasSubstr("attempt to index")));
    EXPECT_THAT(Eval("c.ReceiveTimeout"), HasSubstr("error: "));
    EXPECT_EQ(Eval("c.WriteMessageCount"), "0");
}

TEST_F(NetClientBindings, EncryptMsgWorksInPlaceOnHostArraysOnly) {
    auto client = LuaClient("c");
    EXPECT_THAT(Eval("c:EncryptMsg('abc', 3)"), HasSubstr("error: "));  // no session key yet
    NetClientExtensions::EnsureEncryptKey();
    ASSERT_EQ(Run("s = 'abc' c:EncryptMsg(s, 3)"), "");
    EXPECT_EQ(Eval("s"), "abc");
    ASSERT_EQ(Run("buf = nil c.ReceiveEvent = c.ReceiveEvent + function(b, len) if not buf then buf = b end end"), "");
    client->InjectReceived(std::vector<std::uint8_t>{3, 0, 0, 0, 'x', 'y', 'z'});
    SRPScheduler::Instance().Update();
    ASSERT_EQ(Run("before = buf[0] .. ',' .. buf[1] c:EncryptMsg(buf, 2) changed = buf[0] .. ',' .. buf[1]"
                  " NetClient.DecryptMsg(nil, buf, 2) after = buf[0] .. ',' .. buf[1]"),
              "");
    EXPECT_EQ(Eval("before"), Eval("after"));
    const auto& key = NetClientExtensions::EncryptKey();
    if (key[0] != 0 || key[1] != 0) { EXPECT_NE(Eval("before"), Eval("changed")); }
    EXPECT_THAT(Eval("c:EncryptMsg(buf, 1000000)"), HasSubstr("error: "));
}

TEST_F(NetClientBindings, OverLoopbackConnectSendReceiveAndTheSessionKey) {
    LoopbackServer server;
    auto client = LuaClient("c");
    lua_pushinteger(L(), server.Port());
    lua_setglobal(L(), "port");
    ASSERT_EQ(Run("result = nil c:Connect('127.0.0.1', port, function(ok) result = ok end)"), "");
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(PumpUntil([&] { return Eval("result") != "nil"; }));
    EXPECT_EQ(Eval("result"), "true");
    // A client makes one connection: a second Connect answers false within the call.
    EXPECT_EQ(Eval("(function() local r c:Connect('127.0.0.1', port, function(ok) r = ok end) return r end)()"), "false");

    ASSERT_EQ(Run("got = nil c:ListenMessage(function(bytes, len) got = bytes end) c:StartReceive()"), "");
    server.Send({3, 0, 0, 0, 'a', 'b', 'c'});
    ASSERT_TRUE(PumpUntil([&] { return Eval("got") != "nil"; }));
    EXPECT_EQ(Eval("got"), "abc");

    ASSERT_EQ(Run("c:SendMsg('\\1\\2hello')"), "");
    EXPECT_EQ(server.Read(11), (std::vector<std::uint8_t>{7, 0, 0, 0, 1, 2, 'h', 'e', 'l', 'l', 'o'}));

    // The key goes out only with the switch on: FF FF 00 00 and the 256 key bytes, twice the same.
    ASSERT_EQ(Run("c:TrySendEncryptKeyToServer()"), "");
    ASSERT_EQ(Run("c:SetIsNeedEncryptMsg(true) c:TrySendEncryptKeyToServer() c:TrySendEncryptKeyToServer()"), "");
    ASSERT_TRUE(PumpUntil([&] { return !client->IsWriting(); }));
    auto first = server.Read(264);
    auto second = server.Read(264);
    ASSERT_EQ(first.size(), 264u);
    EXPECT_EQ(std::vector<std::uint8_t>(first.begin(), first.begin() + 8), (std::vector<std::uint8_t>{4, 1, 0, 0, 0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Eval("c:Disconnect()"), "nil");
}

// A client the render scheduler keeps alive calls handlers whose Lua state is gone: each
// restart of the script host leaves such a client; none of them calls into a closed state.
TEST_F(NetClientBindings, HandlersOutliveTheirStateAcrossRestarts) {
    LogCapture log;
    std::vector<std::shared_ptr<NetClient>> kept;
    for (int i = 0; i < 100; ++i) {
        auto client = LuaClient("c");
        ASSERT_EQ(Run("c:ListenMessage(function() error('closed state called') end)"
                      " c:ListenDisconnect(function() error('closed state called') end)"
                      " c.OnReadCountWarningEvent = function() error('closed state called') end"),
                  "");
        kept.push_back(client);
        // Restart: the old state goes, a new one is made and bound.
        state->Dispose();
        state = std::make_unique<ZLua::LuaState>();
        state->Start();
        Takrel::LuaBinder::Bind(*state);
        Takrel::DelegateFactory::Init();
        client->InjectReceived(Frames(1));
    }
    SRPScheduler::Instance().Update();
    EXPECT_EQ(log.Count("closed state called"), 0);
    for (auto& c : kept) EXPECT_EQ(c->ReadMessageCount(), 0);
    // The last state works as a fresh one.
    EXPECT_NE(LuaClient("fresh"), nullptr);
    for (auto& c : kept) {
        c->ReceiveEvent = {};
        c->DisconnectEvent = {};
        c->OnReadCountWarningEvent = nullptr;
    }
}

} // namespace
} // namespace BindingsTest
