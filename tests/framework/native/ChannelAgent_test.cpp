// The role JSON text, and the SDK's answers arriving on Java threads as events on the main thread.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "platform/engine/core/Application.h"

namespace bridgetest {
namespace {

using namespace Takrel;

TEST(ChannelUserInfoTest, JsonOfAFreshRecord) {
    EXPECT_EQ(ChannelUserInfo().GetJson(),
              "{\"ZoneID\": 0, \"ZoneName\": \"\", \"RoleID\": 0, \"RoleName\": \"\", \"RoleLevel\": 0, "
              "\"Currency\": 0, \"Diamond\": 0, \"VIP\": 0, \"GuildName\": \"\", \"UserID\": \"\", "
              "\"CreateTime\": \"0\",\"ProductName\": \"\", \"ProductDesc\": \"\", \"Ratio\": \"\", "
              "\"paramStr\": \"\", \"roleCapability\": \"\"}");
}

TEST(ChannelUserInfoTest, JsonOfAFilledRecordIsExactAndValid) {
    ChannelUserInfo role;
    role.ZoneID = 12;
    role.ZoneName = "\xE5\x8F\x8C\xE7\xBA\xBF\xE4\xB8\x80\xE5\x8C\xBA";  // Chinese zone name
    role.RoleID = -42;
    role.RoleName = "Ann \"the\" \\ one\nand\ttab\x01";
    role.RoleLevel = 60;
    role.Currency = 1000;
    role.Diamond = 7;
    role.VIP = 3;
    role.GuildName = "G";
    role.UserID = "u-1";
    role.CreateTime = 1700000000123LL;
    role.ProductName = "Gems";
    role.ProductDesc = "60 gems";
    role.Ratio = "10";
    role.paramStr = "{\"a\":1}";
    role.RoleCapability = "98765";
    const std::string json = role.GetJson();
    EXPECT_EQ(json,
              "{\"ZoneID\": 12, \"ZoneName\": \"\xE5\x8F\x8C\xE7\xBA\xBF\xE4\xB8\x80\xE5\x8C\xBA\", \"RoleID\": -42, "
              "\"RoleName\": \"Ann \\\"the\\\" \\\\ one\\nand\\ttab\\u0001\", \"RoleLevel\": 60, \"Currency\": 1000, "
              "\"Diamond\": 7, \"VIP\": 3, \"GuildName\": \"G\", \"UserID\": \"u-1\", \"CreateTime\": \"1700000000123\","
              "\"ProductName\": \"Gems\", \"ProductDesc\": \"60 gems\", \"Ratio\": \"10\", \"paramStr\": \"{\\\"a\\\":1}\", "
              "\"roleCapability\": \"98765\"}");

    auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(parsed["RoleID"], -42);
    EXPECT_EQ(parsed["RoleName"], *role.RoleName);
    EXPECT_EQ(parsed["ZoneName"], *role.ZoneName);
    EXPECT_EQ(parsed["CreateTime"], "1700000000123");
    EXPECT_EQ(parsed["paramStr"], "{\"a\":1}");
    EXPECT_EQ(parsed.size(), 16u);
}

class ChannelEventsTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        java->SetAnswerNewObjects(true);
        ChannelAgent::Initialize();
        listener = ProxyPassedTo("setEventListener");
        ASSERT_NE(listener, nullptr);
    }
    std::shared_ptr<JavaProxy> listener;
    std::vector<std::string> seen;
};

TEST_F(ChannelEventsTest, EachCallbackRaisesItsEventOnTheMainThreadInArrivalOrder) {
    ChannelAgent::InitializedEvent += [this](bool ok) { seen.push_back(std::string("init ") + (ok ? "true" : "false")); };
    ChannelAgent::LoginEvent += [this](JavaText json) { seen.push_back("login " + json.value_or("<null>")); };
    ChannelAgent::ReserveEvent += [this](JavaText json) { seen.push_back("reserve " + json.value_or("<null>")); };
    ChannelAgent::LogoutEvent += [this] { seen.push_back("logout"); };
    ChannelAgent::ExitEvent += [this] { seen.push_back("exit"); };
    ChannelAgent::PayEvent += [this](bool ok, JavaText json) {
        seen.push_back(std::string("pay ") + (ok ? "true " : "false ") + json.value_or("<null>") +
                       (Zemble::Application::IsMainThread() ? "" : " off the main thread"));
    };

    FromJavaThread(listener, "onInitialized", {true});
    FromJavaThread(listener, "onLogin", {"{\"uid\":1}"});
    FromJavaThread(listener, "onReserve", {JavaValue()});
    FromJavaThread(listener, "onLogout", {});
    FromJavaThread(listener, "onExit", {});
    FromJavaThread(listener, "onPayCallback", {false, "{\"order\":\"o1\"}"});
    FromJavaThread(listener, "onPayCallback", {true, "{\"order\":\"o2\"}"});
    EXPECT_TRUE(seen.empty());  // nothing before the frame
    frames.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"init true", "login {\"uid\":1}", "reserve <null>", "logout", "exit",
                                              "pay false {\"order\":\"o1\"}", "pay true {\"order\":\"o2\"}"}));
}

TEST_F(ChannelEventsTest, TheHandlerIsLookedUpWhenTheTaskRuns) {
    Zemble::Delegate<void(JavaText)> early = [this](JavaText) { seen.push_back("early"); };
    ChannelAgent::LoginEvent += early;
    FromJavaThread(listener, "onLogin", {"a"});
    ChannelAgent::LoginEvent -= early;  // gone before the frame: not called
    ChannelAgent::LoginEvent += [this](JavaText) { seen.push_back("late"); };
    frames.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"late"});
}

TEST_F(ChannelEventsTest, RemovalTakesTheMostRecentEqualHandler) {
    Zemble::Action a = [this] { seen.push_back("a"); };
    Zemble::Action b = [this] { seen.push_back("b"); };
    ChannelAgent::ExitEvent += a;
    ChannelAgent::ExitEvent += b;
    ChannelAgent::ExitEvent += a;
    ChannelAgent::ExitEvent -= a;
    ChannelAgent::ExitEvent -= Zemble::Action([] {});  // not listed: nothing happens
    FromJavaThread(listener, "onExit", {});
    frames.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ChannelEventsTest, AFailingHandlerIsLoggedAndTheNextStillSeesTheAnswer) {
    ChannelAgent::PayEvent += [this](bool, JavaText) { seen.push_back("first"); };
    ChannelAgent::PayEvent += [](bool, JavaText) { throw std::runtime_error("script error in pay"); };
    ChannelAgent::PayEvent += [this](bool ok, JavaText json) { seen.push_back("third " + json.value_or("")); (void)ok; };
    FromJavaThread(listener, "onPayCallback", {true, "receipt"});
    frames.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third receipt"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PayEvent"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("script error in pay"), std::string::npos) << errors[0];
}

TEST_F(ChannelEventsTest, AnAnswerWithoutHandlersDoesNothing) {
    FromJavaThread(listener, "onLogout", {});
    frames.Step();
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace bridgetest
