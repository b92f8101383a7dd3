// Handlers that scripts leave with the native bridge outlive their Lua state: the channel
// events keep them for the process and the network listener until it is replaced. Across
// GameRoot restarts they must never reach into a closed state, and nothing may pile up.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "boot/GameRootTestSupport.h"
#include "framework/native/ChannelAgent.h"
#include "framework/native/ChannelAgentEvent.h"
#include "framework/native/NetWorkState.h"
#include "platform/android/JavaProxy.h"
#include "platform/lua/LuaDebug.h"
#include "scripting/bindings/Takrel_ChannelAgentWrap.h"
#include "scripting/bindings/Takrel_NetWorkStateWrap.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/LuaBinder.h"

namespace {

using Zemble::Android::JavaArgs;
using Zemble::Android::JavaProxy;

// Each start adds one payment handler and sets the network listener.
const char* kStartup = R"(
paid = {}
nets = {}
ChannelAgent.PayEvent = ChannelAgent.PayEvent + function(ok, json) paid[#paid + 1] = json end
NetWorkState.SetNetWorkStateListener(function(state, msg) nets[#nets + 1] = state end)
)";

class NativeBridgeRestart : public boottest::GameWorld {
protected:
    void SetUp() override {
        boottest::GameWorld::SetUp();
        Clear();
        // The script host as the client runs it: the whole module tree and the delegate types.
        BootServices::Get().scriptBinder = [](ZLua::LuaState& state) {
            Takrel::LuaBinder::Bind(state);
            Takrel::DelegateFactory::Init();
        };
    }
    void TearDown() override {
        Clear();
        boottest::GameWorld::TearDown();
    }
    static void Clear() {
        Takrel::ChannelAgentEvent::PayEvent.Clear();
        Takrel::NetWorkState::ResetForTests();
    }

    std::shared_ptr<JavaProxy> ProxyPassedTo(const std::string& method) {
        auto calls = java->CallsTo(method);
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            for (const auto& arg : it->args)
                if (arg.Type() == Zemble::Android::JavaType::Proxy) return arg.As<std::shared_ptr<JavaProxy>>();
        return nullptr;
    }
    static void FromJavaThread(const std::shared_ptr<JavaProxy>& proxy, const std::string& method, JavaArgs args) {
        std::thread([&] { proxy->Invoke(method, args); }).join();
    }
    // The entries of the live state's registry, after a full collection: every reference the
    // host holds into that state is one of them.
    int RegistryEntries() {
        lua_State* L = Lua().L();
        lua_gc(L, LUA_GCCOLLECT, 0);
        int count = 0;
        lua_pushnil(L);
        while (lua_next(L, LUA_REGISTRYINDEX)) {
            ++count;
            lua_pop(L, 1);
        }
        return count;
    }
};

TEST_F(NativeBridgeRestart, HandlersOfClosedStatesDoNothingAndNothingPilesUp) {
    // The bindings reach the catalog only through the registry; naming them keeps them linked.
    ASSERT_NE(&Takrel_ChannelAgentWrap::Register, nullptr);
    ASSERT_NE(&Takrel_NetWorkStateWrap::Register, nullptr);
    Pack({{"lib/startup.lua", kStartup}});
    Boot();
    ASSERT_NE(GameRoot::Instance(), nullptr);
    ASSERT_EQ(Global("#nets"), "1");  // the listener is called at once with the stored state

    std::vector<std::shared_ptr<ZLua::StateLink>> closed;
    int entriesAfterFirstRestart = -1;
    constexpr int kRestarts = 100;
    for (int i = 0; i < kRestarts; ++i) {
        closed.push_back(Lua().Link());
        GameRoot::Instance()->Restart();
        frames.Step(4);
        ASSERT_NE(GameRoot::Instance(), nullptr) << "restart " << i;
        ASSERT_NE(GameRoot::Instance()->LuaState(), nullptr) << "restart " << i;
        if (i == 0) entriesAfterFirstRestart = RegistryEntries();
    }
    // Every earlier state is closed; the live one holds as many references as after the first
    // restart, and the listener holds the live state's function only.
    for (const auto& link : closed) EXPECT_EQ(link->state, nullptr);
    EXPECT_EQ(RegistryEntries(), entriesAfterFirstRestart);
    EXPECT_EQ(Takrel::NetWorkState::Listener().CompleteDelegate.Count(), 1u);
    // The channel's handler lists are the process's, but a start's add drops the handlers of
    // closed states: the live state's handler is the only one left.
    EXPECT_EQ(Takrel::ChannelAgentEvent::PayEvent.Count(), 1u);

    // Answers after the restarts: only the live state's functions run.
    Run("ChannelAgent.Initialize()");
    auto channel = ProxyPassedTo("setEventListener");
    ASSERT_NE(channel, nullptr);
    auto network = ProxyPassedTo("setListener");
    ASSERT_NE(network, nullptr);
    int warningsBefore = log.Count("after its Lua state was disposed");
    FromJavaThread(channel, "onPayCallback", {true, std::string("order-9")});
    FromJavaThread(network, "onComplete", {std::int32_t(5), std::string("4g")});
    frames.Step(1);
    EXPECT_EQ(Global("table.concat(paid, ',')"), "order-9");
    EXPECT_EQ(Global("#nets"), "2");
    // No handler of a closed state is left to be called.
    EXPECT_EQ(log.Count("after its Lua state was disposed") - warningsBefore, 0);
    FromJavaThread(channel, "onPayCallback", {false, std::string("order-10")});
    frames.Step(1);
    EXPECT_EQ(Global("table.concat(paid, ',')"), "order-9,order-10");
    EXPECT_EQ(log.Count("after its Lua state was disposed") - warningsBefore, 0);
    EXPECT_FALSE(log.Contains(Zemble::LogType::Error, "PayEvent"));
}

} // namespace
