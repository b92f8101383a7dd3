// The native bridge as the scripts see it: real Lua states built by the registry, the desktop
// Java runtime scripting the maker's library, answers from Java threads run at the next update.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/LogSystem.h"
#include "framework/core/LogZemble.h"
#include "framework/native/AudioGVoice.h"
#include "framework/native/AudioPlayer.h"
#include "framework/native/AudioRecorder.h"
#include "framework/native/ChannelAgent.h"
#include "framework/native/ImageTool.h"
#include "support/NativeBridgeReset.h"
#include "framework/native/NetWorkState.h"
#include "framework/native/SdkScheduler.h"
#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/input/Screen.h"
#include "platform/lua/Metamethods.h"
#include "scripting/bindings/Takrel_AudioGVoiceWrap.h"
#include "scripting/bindings/Takrel_AudioPlayerWrap.h"
#include "scripting/bindings/Takrel_AudioRecorderWrap.h"
#include "scripting/bindings/Takrel_ChannelAgentWrap.h"
#include "scripting/bindings/Takrel_ChannelUserInfoWrap.h"
#include "scripting/bindings/Takrel_ClipboardToolWrap.h"
#include "scripting/bindings/Takrel_DeviceToolWrap.h"
#include "scripting/bindings/Takrel_DialogManagerWrap.h"
#include "scripting/bindings/Takrel_ImagePickerWrap.h"
#include "scripting/bindings/Takrel_ImageToolWrap.h"
#include "scripting/bindings/Takrel_LocalNotificationWrap.h"
#include "scripting/bindings/Takrel_LocalNotification_CalendarUnitWrap.h"
#include "scripting/bindings/Takrel_NetWorkStateWrap.h"
#include "scripting/bindings/Takrel_WebViewWrap.h"
#include "scripting/registry/BindingCatalog.h"
#include "scripting/registry/LuaBinder.h"
#include "scripting/registry/RegistryFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Zemble::Android::DesktopJavaRuntime;
using Zemble::Android::FakeJavaClass;
using Zemble::Android::JavaArgs;
using Zemble::Android::JavaCall;
using Zemble::Android::JavaProxy;
using Zemble::Android::JavaValue;

using testsupport::ForgetBridgeHandlers;

// Runs Lua code against the native bridge with a desktop Java runtime in place of a device. Calls
// go from a chunk through the binding to the runtime, which records them, so a test reads the sent
// arguments with ArgsOf. Answers come back the other way: a test takes the proxy that was passed
// to Java, invokes it on another thread with FromJavaThread, and steps one frame so that the Lua
// callback runs. Handlers, the Java runtime, log appenders and the screen size are process-wide,
// and TearDown puts them back.
class NativeBindings : public RegistryTest::RegistryFixture {
protected:
    void SetUp() override {
        // Console output is off during a test because some of them cause errors on purpose;
        // TearDown turns it on again.
        Zemble::Debug::SetConsoleEnabled(false);
        // Routes the framework's log into the engine log, where the log capture member can find
        // the error of a failing handler.
        Takrel::LogSystem::AddAppender(std::make_shared<Takrel::LogZemble>());
        ForgetBridgeHandlers();
        // The runtime must be current before any chunk reaches the bridge, since bridge objects
        // are made through it on first use. Handlers left from an earlier test are dropped just
        // before.
        java = DesktopJavaRuntime::Install();
        java->SetAnswerNewObjects(true);
        // The scheduler is what carries answers from Java threads to the next update, so it has to
        // exist before a test steps a frame.
        Takrel::SdkScheduler::CheckInstance();
        // The script host's order: the module tree, the delegate types, the layer's start.
        state = std::make_unique<ZLua::LuaState>();
        Takrel::LuaBinder::Bind(*state);
        Takrel::DelegateFactory::Init();
        state->Start();
    }
    void TearDown() override {
        // Lua goes first, while the bridge and the Java runtime are still in place; only then are
        // the handlers dropped and the runtime taken away.
        ZLuaTest::LuaFixture::TearDown();
        ForgetBridgeHandlers();
        Zemble::Android::JavaRuntime::SetCurrent(nullptr);
        Takrel::LogSystem::ClearAppenders();
        // Undoes the resolution set by the device test.
        Zemble::Screen::Reset();
        Zemble::Debug::SetConsoleEnabled(true);
    }

    // Runs a chunk that must succeed.
    void Do(const std::string& code) { ASSERT_EQ(Run(code), "") << code; }

    std::shared_ptr<FakeJavaClass> Fake(const std::string& name) {
        auto fake = std::make_shared<FakeJavaClass>(name);
        java->RegisterClass(fake);
        return fake;
    }
    // The proxy handed to Java by the latest call of `method`.
    std::shared_ptr<JavaProxy> ProxyPassedTo(const std::string& method) {
        // Gives null when the method was never called or the latest call carried no proxy. Several
        // tests assert on that before they invoke the proxy.
        auto calls = java->CallsTo(method);
        if (calls.empty()) return nullptr;
        // The first proxy in argument order wins. For calls that pass more than one, such as
        // showConfirm, ProxiesPassedTo is used instead.
        for (const auto& arg : calls.back().args)
            if (arg.Type() == Zemble::Android::JavaType::Proxy) return arg.As<std::shared_ptr<JavaProxy>>();
        return nullptr;
    }
    // Collects over all recorded calls, oldest first, and within a call in argument order. After
    // one showConfirm, index 0 is therefore the first button and index 1 the second.
    std::vector<std::shared_ptr<JavaProxy>> ProxiesPassedTo(const std::string& method) {
        std::vector<std::shared_ptr<JavaProxy>> out;
        for (const auto& call : java->CallsTo(method))
            for (const auto& arg : call.args)
                if (arg.Type() == Zemble::Android::JavaType::Proxy) out.push_back(arg.As<std::shared_ptr<JavaProxy>>());
        return out;
    }
    // Java calls its listeners on threads of its own.
    static void FromJavaThread(const std::shared_ptr<JavaProxy>& proxy, const std::string& method, JavaArgs args) {
        // The join makes the answer complete before the function returns. It also keeps the
        // captured references valid, and a following frames.Step is sure to find the answer
        // waiting.
        std::thread([&] { proxy->Invoke(method, args); }).join();
    }
    // Looks at the latest call only and gives an empty list when there was none, so a size check
    // has to come before indexing.
    std::vector<JavaValue> ArgsOf(const std::string& method) {
        auto calls = java->CallsTo(method);
        return calls.empty() ? std::vector<JavaValue>{} : calls.back().args;
    }
    // A Java null becomes a visible marker, so that it cannot be mistaken for an empty text in a
    // comparison.
    std::string Text(const JavaValue& v) { return v.As<std::optional<std::string>>().value_or("<null>"); }

    // Calls a variable's getter or setter bridge of a global class table with nil as its object;
    // the error text, or "" when it succeeds.
    std::string CallAccessorOnNil(const char* global, void* key, const char* name) {
        lua_State* l = L();
        int top = lua_gettop(l);
        lua_getglobal(l, global);
        lua_pushlightuserdata(l, key);
        // The accessor tables are stored in the class table under light userdata keys. A raw read
        // finds them without triggering the class's own __index.
        lua_rawget(l, -2);
        lua_getfield(l, -1, name);
        // As the class's __index and __newindex call them: (object, name) and (object, value, name).
        bool setter = key == ZLua::Metamethods::SettersKey();
        lua_pushnil(l);
        // The dummy value 1 is never stored, since the missing object is reported first.
        if (setter) lua_pushnumber(l, 1);
        lua_pushstring(l, name);
        std::string out;
        // No results are kept, so success leaves the returned text empty. An error value that is
        // not text is reported as a question mark and not passed to std::string as null.
        if (lua_pcall(l, setter ? 3 : 2, 0, 0) != 0) out = lua_tostring(l, -1) ? lua_tostring(l, -1) : "?";
        // Restores the stack to its height at entry, whatever the call left behind.
        lua_settop(l, top);
        return out;
    }

    testsupport::LogCapture log;
    Zemble::FrameStepper frames;
    std::shared_ptr<DesktopJavaRuntime> java;
};

// ---- golden member lists ----

struct Member {
    std::string name;
    std::string kind;  // function, variable, event
    bool readOnly = false;
    // Lets the tests compare whole lists; name, kind and the read-only mark all have to agree.
    friend bool operator==(const Member&, const Member&) = default;
    // Makes a mismatch readable in the test output, for example as Day:variable:ro.
    friend std::ostream& operator<<(std::ostream& os, const Member& m) {
        return os << m.name << ':' << m.kind << (m.readOnly ? ":ro" : "");
    }
};

// The members of a global table as the live state holds them, sorted by name.
std::vector<Member> LiveMembers(lua_State* L, const std::string& global) {
    // The map keeps the names sorted, which the expected lists are sorted to match.
    std::map<std::string, Member> found;
    lua_getglobal(L, global.c_str());
    int table = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, table)) {
        // The key type is tested before the key is read as text. lua_tostring would turn a number
        // key into a string in place, and lua_next would then lose its position.
        if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1)) {
            std::string name = lua_tostring(L, -2);
            // Names starting with two underscores are metamethods, not members scripts call.
            if (name.rfind("__", 0) != 0) found[name] = {name, "function", false};
        }
        // Pops the value and leaves the key, which lua_next needs for the next step.
        lua_pop(L, 1);
    }
    // Setters are gathered before getters, because a variable counts as read-only when it has a
    // getter and no setter of the same name.
    std::map<std::string, bool> setters;
    lua_pushlightuserdata(L, ZLua::Metamethods::SettersKey());
    lua_rawget(L, table);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            setters[lua_tostring(L, -2)] = true;
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    lua_pushlightuserdata(L, ZLua::Metamethods::GettersKey());
    lua_rawget(L, table);
    if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2)) {
            std::string name = lua_tostring(L, -2);
            bool writable = setters.count(name) > 0;
            found[name] = {name, "variable", !writable};
            lua_pop(L, 1);
        }
    }
    // Takes off the getter table, or the nil found in its place, together with the class table, so
    // the stack ends as it began.
    lua_pop(L, 2);
    std::vector<Member> out;
    for (auto& [name, member] : found) out.push_back(member);
    return out;
}

std::vector<Member> Functions(std::initializer_list<const char*> names) {
    std::vector<Member> out;
    for (const char* n : names) out.push_back({n, "function", false});
    return out;
}

// Compares the members the live class tables hold with fixed lists, so that a binding that is
// lost, added or made read-only by mistake is noticed. Each row is checked three ways: the catalog
// entry, the global table and the member list.
TEST_F(NativeBindings, GoldenMemberListsOfTheLiveTables) {
    struct Table {
        const char* wrap;
        Takrel::BindingCatalog::RegisterFn reg;
        const char* luaName;
        std::vector<Member> members;
    };
    // Both lists are taken by value, so appending changes a copy and the shared lists of fields
    // and events stay as they are.
    auto with = [](std::vector<Member> a, std::vector<Member> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Member> userFields;
    for (const char* f : {"ZoneID", "ZoneName", "RoleID", "RoleName", "RoleLevel", "Currency", "Diamond", "VIP", "GuildName",
                          "UserID", "CreateTime", "ProductName", "ProductDesc", "Ratio", "paramStr", "RoleCapability"})
        userFields.push_back({f, "variable", false});
    std::vector<Member> units;
    // The enum values have getters only, so they are expected as read-only.
    for (const char* u : {"Era", "Year", "Month", "Day", "Hour", "Minute", "Second", "Week", "Quarter"}) units.push_back({u, "variable", true});
    std::vector<Member> events;
    // Events are expected as writable variables: adding a handler reads the event and writes it
    // back, so both accessors must exist.
    for (const char* e : {"InitializedEvent", "LoginEvent", "ReserveEvent", "LogoutEvent", "ExitEvent", "PayEvent"})
        events.push_back({e, "variable", false});

    const std::vector<Table> tables = {
        {"Takrel_ChannelAgentWrap", &Takrel_ChannelAgentWrap::Register, "ChannelAgent",
         with(Functions({"GetChannelID", "GetAgentID", "GetAliasPathMapPath", "GetEncryptKey", "GetOutlog", "GetInitUrl",
                         "GetInitData", "Initialize", "Login", "Reserve", "Logout", "Pay", "ReportEnterZone", "ReportCreateRole",
                         "ReportLoginRole", "ReportLogoutRole", "ReportLevelUp", "FacebookActive", "CloseSplash",
                         "OpenGameCommunity"}),
              events)},
        {"Takrel_ChannelUserInfoWrap", &Takrel_ChannelUserInfoWrap::Register, "ChannelUserInfo", with(Functions({"New"}), userFields)},
        {"Takrel_DeviceToolWrap", &Takrel_DeviceToolWrap::Register, "DeviceTool",
         Functions({"GetDeviceID", "GetVersion", "GetNetworkAccessibility", "Quit", "SetScreenBrightness", "GetScreenBrightness",
                    "GetUserScreenBrightness", "GetScreenSafeArea", "GetScreenSafeAreaFix", "GetHomeSafeHeight", "GetObbFilePath",
                    "IsEmulator", "IsEmulator2", "IsAndroid64", "RestartApplication", "UpdateApk", "OpenWebView"})},
        {"Takrel_ClipboardToolWrap", &Takrel_ClipboardToolWrap::Register, "ClipboardTool",
         Functions({"CopyTextToClipboard", "GetTextClipboard"})},
        {"Takrel_NetWorkStateWrap", &Takrel_NetWorkStateWrap::Register, "NetWorkState", Functions({"SetNetWorkStateListener"})},
        {"Takrel_WebViewWrap", &Takrel_WebViewWrap::Register, "WebView", Functions({"Open"})},
        {"Takrel_DialogManagerWrap", &Takrel_DialogManagerWrap::Register, "DialogManager", Functions({"ShowMessage", "ShowConfirm"})},
        {"Takrel_LocalNotificationWrap", &Takrel_LocalNotificationWrap::Register, "LocalNotification",
         Functions({"SendNotification", "SendRepeatingNotification", "CancelNotification", "CancelAllNotifications"})},
        {"Takrel_LocalNotification_CalendarUnitWrap", &Takrel_LocalNotification_CalendarUnitWrap::Register, "CalendarUnit",
         with(Functions({"IntToEnum"}), units)},
        {"Takrel_AudioGVoiceWrap", &Takrel_AudioGVoiceWrap::Register, "AudioGVoice",
         Functions({"InitFeesVoice", "SpeechToText", "StartRecorder", "StartRecorder2", "StopRecorder", "StartPlay", "StopPlay"})},
        {"Takrel_AudioRecorderWrap", &Takrel_AudioRecorderWrap::Register, "AudioRecorder",
         Functions({"Start", "Stop", "StartRecorder", "StopRecorder"})},
        {"Takrel_AudioPlayerWrap", &Takrel_AudioPlayerWrap::Register, "AudioPlayer", Functions({"Play", "Stop"})},
        {"Takrel_ImagePickerWrap", &Takrel_ImagePickerWrap::Register, "ImagePicker", Functions({"PickFromCamera", "PickFromPhoto"})},
        {"Takrel_ImageToolWrap", &Takrel_ImageToolWrap::Register, "ImageTool",
         Functions({"IsPhotoPurview", "RequestPhotoPurview", "AddToPhoto"})},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.luaName);
        // The registry finds the binding under the name its module tree uses.
        EXPECT_EQ(Takrel::BindingCatalog::Find(t.wrap), t.reg);
        // Every table sits in the global module.
        EXPECT_EQ(Eval(std::string("type(_G['") + t.luaName + "'])"), "table");
        // The rows are const and grouped by topic, so a sorted copy is made to match the order of
        // LiveMembers.
        auto expected = t.members;
        std::sort(expected.begin(), expected.end(), [](const Member& a, const Member& b) { return a.name < b.name; });
        EXPECT_EQ(LiveMembers(L(), t.luaName), expected);
    }
    // Static libraries have no constructor; the events read as event objects.
    EXPECT_EQ(Eval("ChannelAgent.New"), "nil");
    EXPECT_EQ(Eval("type(ChannelAgent.PayEvent)"), "userdata");
}

// ---- the channel SDK ----

constexpr const char* kNewRecordJson =
    "{\"ZoneID\": 0, \"ZoneName\": \"\", \"RoleID\": 0, \"RoleName\": \"\", \"RoleLevel\": 0, \"Currency\": 0, "
    "\"Diamond\": 0, \"VIP\": 0, \"GuildName\": \"\", \"UserID\": \"\", \"CreateTime\": \"0\",\"ProductName\": \"\", "
    "\"ProductDesc\": \"\", \"Ratio\": \"\", \"paramStr\": \"\", \"roleCapability\": \"\"}";

TEST_F(NativeBindings, UserInfoJsonOfANewAndOfAFilledRecord) {
    Do("ChannelAgent.Login(ChannelUserInfo.New())");
    // Stops the test before indexing if the call did not reach Java or had another number of
    // arguments.
    ASSERT_EQ(ArgsOf("login").size(), 1u);
    // A new record has nil texts in Lua, as the last check of this test shows, yet the JSON
    // carries them as empty strings. CreateTime is written as a quoted number.
    EXPECT_EQ(Text(ArgsOf("login")[0]), kNewRecordJson);

    Do(R"(
        local u = ChannelUserInfo.New()
        u.ZoneID = 3 u.ZoneName = 'East' u.RoleID = -7 u.RoleName = 'A "q" \\ b' u.RoleLevel = 12.9
        u.Currency = 100 u.Diamond = 5 u.VIP = 2 u.GuildName = 'G' u.UserID = 'u1'
        u.CreateTime = int64.new('1700000000123') u.ProductName = 'Gems' u.ProductDesc = 'd'
        u.Ratio = '10' u.paramStr = 'p' u.RoleCapability = 999
        ChannelAgent.Pay(u, 'order-1', 'prod-2', 6.5)
        u.RoleName = 'changed'  -- sent already: the text was made at the call
        level = u.RoleLevel  created = tostring(u.CreateTime)  cap = u.RoleCapability
    )");
    auto pay = ArgsOf("pay");
    ASSERT_EQ(pay.size(), 4u);
    // RoleLevel 12.9 was cut to 12, and RoleCapability, a number in Lua, is sent as quoted text
    // under a key with a small first letter. The Lua literal holds two quotes and one backslash,
    // and each of them is escaped. The name is still the old one although the script changed it
    // after the call.
    EXPECT_EQ(Text(pay[0]),
              "{\"ZoneID\": 3, \"ZoneName\": \"East\", \"RoleID\": -7, \"RoleName\": \"A \\\"q\\\" \\\\ b\", \"RoleLevel\": 12, "
              "\"Currency\": 100, \"Diamond\": 5, \"VIP\": 2, \"GuildName\": \"G\", \"UserID\": \"u1\", "
              "\"CreateTime\": \"1700000000123\",\"ProductName\": \"Gems\", \"ProductDesc\": \"d\", \"Ratio\": \"10\", "
              "\"paramStr\": \"p\", \"roleCapability\": \"999\"}");
    EXPECT_EQ(Text(pay[1]), "order-1");
    EXPECT_EQ(Text(pay[2]), "prod-2");
    // The price is a double and keeps its fraction, unlike the integer fields of the record.
    EXPECT_EQ(pay[3].As<double>(), 6.5);
    EXPECT_EQ(Eval("level"), "12");
    EXPECT_EQ(Eval("created"), "1700000000123");
    EXPECT_EQ(Eval("cap"), "999");
    EXPECT_EQ(Eval("ChannelUserInfo.New().RoleName"), "nil");
}

TEST_F(NativeBindings, ChannelAgentTexts) {
    struct Case {
        const char* expression;
        const char* firstLine;
    };
    // Assignments are statements, so the two event rows wrap them in a function that is called at
    // once; that makes them usable as expressions. The last row passes an enum value where a
    // record is expected and fails on its type.
    const Case cases[] = {
        {"ChannelUserInfo.New(1)", "invalid arguments to ctor method: Takrel.ChannelUserInfo.New"},
        {"ChannelAgent.Pay(ChannelUserInfo.New(), 'a', 'b')", "no overload for method takes '3' arguments"},
        {"ChannelAgent.Login(nil)", "Object reference not set to an instance of an object"},
        {"(function() ChannelAgent.LoginEvent = function() end end)()",
         "The event 'Takrel.ChannelAgent.LoginEvent' can only appear on the left hand side of += or -= when used outside of "
         "the type 'Takrel.ChannelAgent'"},
        {"(function() ChannelAgent.PayEvent = ChannelAgent.LoginEvent + function() end end)()", "Specified cast is not valid."},
        {"ChannelAgent.Login(CalendarUnit.Day)", "ChannelUserInfo expected, got"},
    };
    for (const auto& c : cases) EXPECT_THAT(EvalFirstLine(c.expression), HasSubstr(c.firstLine)) << c.expression;
    // The event object written back as it was read (no += or -=) changes nothing; it has no
    // delegate, and was read as one.
    EXPECT_EQ(Run("ChannelAgent.LoginEvent = ChannelAgent.LoginEvent ChannelAgent.PayEvent = ChannelAgent.PayEvent"), "");

    // Every field names itself in the nil-index text, as a getter and as a setter, when its
    // accessor is called on a nil object.
    for (const char* f : {"ZoneID", "ZoneName", "RoleID", "RoleName", "RoleLevel", "Currency", "Diamond", "VIP", "GuildName",
                          "UserID", "CreateTime", "ProductName", "ProductDesc", "Ratio", "paramStr", "RoleCapability"}) {
        std::string text = std::string("attempt to index ") + f + " on a nil value";
        EXPECT_THAT(CallAccessorOnNil("ChannelUserInfo", ZLua::Metamethods::GettersKey(), f), HasSubstr(text));
        EXPECT_THAT(CallAccessorOnNil("ChannelUserInfo", ZLua::Metamethods::SettersKey(), f), HasSubstr(text));
    }
    // The null record failed after the agent was made, before anything was sent.
    EXPECT_EQ(java->CallsTo("setEventListener").size(), 1u);
    EXPECT_TRUE(java->CallsTo("login").empty());

    // The three answers without the SDK make no agent.
    ForgetBridgeHandlers();
    // Recorded calls are cleared after the handlers are dropped, so the empty list checked below
    // covers just the three calls in between.
    java->ClearCalls();
    EXPECT_EQ(Eval("ChannelAgent.GetAliasPathMapPath() .. '|' .. ChannelAgent.GetEncryptKey() .. '|' .. tostring(ChannelAgent.GetOutlog())"),
              "||true");
    EXPECT_TRUE(java->Calls().empty());
}

TEST_F(NativeBindings, EventsRunAtTheNextUpdateAndEachHandlerOnItsOwn) {
    // onPay is added twice on purpose: it must run twice per answer, and a later removal must take
    // away one of the two. The first InitializedEvent handler raises an error to show that the
    // second one still runs.
    Do(R"(
        seen = {}
        function onPay(ok, json) seen[#seen + 1] = 'pay ' .. tostring(ok) .. ' ' .. tostring(json) end
        ChannelAgent.PayEvent = ChannelAgent.PayEvent + onPay
        ChannelAgent.PayEvent = ChannelAgent.PayEvent + onPay
        ChannelAgent.InitializedEvent = ChannelAgent.InitializedEvent + function(ok) error('init handler broke') end
        ChannelAgent.InitializedEvent = ChannelAgent.InitializedEvent + function(ok) seen[#seen + 1] = 'init ' .. tostring(ok) end
        ChannelAgent.LoginEvent = ChannelAgent.LoginEvent + function(json) seen[#seen + 1] = 'login ' .. tostring(json) end
        ChannelAgent.Initialize()
    )");
    auto listener = ProxyPassedTo("setEventListener");
    ASSERT_NE(listener, nullptr);
    // Three answers arrive before any frame is stepped. They must wait, and then run in the order
    // they came in; the Java null of the last one reaches Lua as nil.
    FromJavaThread(listener, "onPayCallback", {true, std::string("{\"o\":1}")});
    FromJavaThread(listener, "onInitialized", {false});
    FromJavaThread(listener, "onLogin", {JavaValue()});
    EXPECT_EQ(Eval("#seen"), "0");  // never inside the callback
    frames.Step(1);
    EXPECT_EQ(Eval("table.concat(seen, ';')"), "pay true {\"o\":1};pay true {\"o\":1};init false;login nil");
    // The failing handler was logged and did not keep the next one from the answer.
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "init handler broke"));

    // One of the two registrations is removed, so the next answer is seen once instead of twice.
    Do("seen = {} ChannelAgent.PayEvent = ChannelAgent.PayEvent - onPay");
    FromJavaThread(listener, "onPayCallback", {false, std::string("x")});
    frames.Step(1);
    EXPECT_EQ(Eval("table.concat(seen, ';')"), "pay false x");
}

// ---- device, network, dialogs, notifications ----

TEST_F(NativeBindings, DeviceToolOutParametersAndNumbers) {
    // The safe area below is worked out from this size. With a notch of 30, x is 30 and the width
    // is 1280 - 2 * 30 = 1220, so the notch is taken off on both sides; the height stays 720.
    Zemble::Screen::SetResolution(1280, 720);
    auto device = Fake("com.takrel.android.DeviceTool");
    device->ReplyStatic("getNotchScreenHeight", 30.0f);
    device->ReplyStatic("getNotchScreenInfo", std::string("1_2_3_4"));
    // The three out-parameters need their nil placeholders; without them the call is refused.
    EXPECT_EQ(EvalFirstLine("DeviceTool.GetScreenSafeArea()"), "error: no overload for method takes '0' arguments");
    Do("local r, w, h = DeviceTool.GetScreenSafeArea(nil, nil, nil) area = string.format('%g %g %g %g %d %d', r.x, r.y, r.width, r.height, w, h)");
    EXPECT_EQ(Eval("area"), "30 0 1220 720 0 0");
    Do("local r, w, h = DeviceTool.GetScreenSafeAreaFix(nil, nil, nil) fix = string.format('%g %g %g %g %d %d', r.x, r.y, r.width, r.height, w, h)");
    EXPECT_EQ(Eval("fix"), "0 0 0 0 0 0");
    Do("DeviceTool.OpenWebView('http://x', 2.9, 'T')");
    auto open = ArgsOf("openWeb");
    ASSERT_EQ(open.size(), 3u);
    // 2.9 was cut to 2 and is sent as a 32-bit int, so it has to be read back as that type.
    EXPECT_EQ(open[1].As<std::int32_t>(), 2);
    EXPECT_EQ(Eval("DeviceTool.GetHomeSafeHeight()"), "0");
}

TEST_F(NativeBindings, CalendarUnitsAndNotifications) {
    EXPECT_EQ(Eval("CalendarUnit.IntToEnum(8) == CalendarUnit.Quarter"), "true");
    EXPECT_EQ(Eval("tostring(CalendarUnit.IntToEnum(3.7))"), "Day");
    Do("LocalNotification.SendRepeatingNotification(4, int64.new(1000), CalendarUnit.IntToEnum(8), 'T', 'M')");
    auto repeat = ArgsOf("SetRepeatingNotification");
    ASSERT_EQ(repeat.size(), 6u);
    EXPECT_EQ(repeat[0].As<std::int32_t>(), 4);
    EXPECT_EQ(repeat[2].As<std::int64_t>(), 900000);
    // The message is expected in both of the last two places.
    EXPECT_EQ(Text(repeat[4]), "M");
    EXPECT_EQ(Text(repeat[5]), "M");
    EXPECT_THAT(EvalFirstLine("LocalNotification.SendRepeatingNotification(5, 1, nil, 'T', 'M')"),
                HasSubstr("Object reference not set"));
    // The call with a nil unit failed before anything was sent, so the count is still one.
    EXPECT_EQ(java->CallsTo("SetRepeatingNotification").size(), 1u);

    Do("LocalNotification.CancelAllNotifications()");
    // Without an argument the binding sends 50; a given number replaces it, with 7.8 cut to 7.
    EXPECT_EQ(ArgsOf("CancelAllNotifications")[0].As<std::int32_t>(), 50);
    Do("LocalNotification.CancelAllNotifications(7.8)");
    EXPECT_EQ(ArgsOf("CancelAllNotifications")[0].As<std::int32_t>(), 7);
    EXPECT_EQ(EvalFirstLine("LocalNotification.CancelAllNotifications(1, 2)"),
              "error: invalid arguments to method: Takrel.LocalNotification.CancelAllNotifications");
}

TEST_F(NativeBindings, NetworkListenerAndDialogs) {
    Do("states = {} NetWorkState.SetNetWorkStateListener(function(s, m) states[#states + 1] = s .. ':' .. tostring(m) end)");
    EXPECT_EQ(Eval("table.concat(states, ';')"), "0:");  // at once, with the state before any report
    // The report comes from a Java thread, so the script's list must still have one entry until
    // the frame is stepped.
    FromJavaThread(ProxyPassedTo("setListener"), "onComplete", {std::int32_t(2), std::string("wifi")});
    EXPECT_EQ(Eval("#states"), "1");
    frames.Step(1);
    EXPECT_EQ(Eval("table.concat(states, ';')"), "0:;2:wifi");
    // An explicit nil counts, so this is a call with two arguments, which no form takes. The form
    // without arguments below is valid.
    EXPECT_EQ(EvalFirstLine("NetWorkState.SetNetWorkStateListener(nil, nil)"),
              "error: invalid arguments to method: Takrel.NetWorkState.SetNetWorkStateListener");
    Do("NetWorkState.SetNetWorkStateListener()");  // removes the listener; reports are still kept
    FromJavaThread(ProxyPassedTo("setListener"), "onComplete", {std::int32_t(3), std::string("none")});
    frames.Step(1);
    EXPECT_EQ(Eval("#states"), "2");
    // The report reached the stored state on the C++ side even though no listener was there to
    // hear it.
    EXPECT_EQ(Takrel::NetWorkState::CurrentState().first, 3);

    Do("picked = {} DialogManager.ShowConfirm('t', 'm', 'ok', function() picked[#picked + 1] = 'ok' end, 'no', "
       "function() picked[#picked + 1] = 'no' end)");
    auto buttons = ProxiesPassedTo("showConfirm");
    ASSERT_EQ(buttons.size(), 2u);
    // The second button is pressed first. The result 'no;ok' shows both that each proxy belongs to
    // its own function and that answers keep the order in which they came.
    FromJavaThread(buttons[1], "onPick", {});
    FromJavaThread(buttons[0], "onPick", {});
    frames.Step(1);
    EXPECT_EQ(Eval("table.concat(picked, ';')"), "no;ok");
    EXPECT_EQ(EvalFirstLine("DialogManager.ShowMessage('t', 'm', 'b')"), "error: no overload for method takes '3' arguments");
}

// ---- voice, recorder, player, pickers ----

TEST_F(NativeBindings, VoiceFormsByCount) {
    Do("AudioGVoice.InitFeesVoice('app', 'key', 'me')");
    auto init = ArgsOf("initGvoice");
    // The short form also sends all five values and fills in the last two itself. The long form
    // replaces them, cutting 2.7 to 2.
    ASSERT_EQ(init.size(), 5u);
    EXPECT_EQ(Text(init[0]) + "," + Text(init[1]) + "," + Text(init[2]) + "," + Text(init[3]), "app,key,me,");
    EXPECT_EQ(init[4].As<std::int32_t>(), 0);
    Do("AudioGVoice.InitFeesVoice('app', 'key', 'me', 'srv', 2.7)");
    EXPECT_EQ(Text(ArgsOf("initGvoice")[3]), "srv");
    EXPECT_EQ(ArgsOf("initGvoice")[4].As<std::int32_t>(), 2);

    struct Case {
        const char* call;
        const char* text;
    };
    // Nil arguments are counted like others, so StopRecorder(nil, nil) is a call with two. Methods
    // that have several forms name themselves in the error; those with one form, in the last two
    // rows, report the count they were given.
    const Case refused[] = {
        {"AudioGVoice.InitFeesVoice('a', 'b', 'c', 'd', 1, nil, 7)", "invalid arguments to method: Takrel.AudioGVoice.InitFeesVoice"},
        {"AudioGVoice.InitFeesVoice('a', 'b')", "invalid arguments to method: Takrel.AudioGVoice.InitFeesVoice"},
        {"AudioGVoice.StopRecorder(nil, nil)", "invalid arguments to method: Takrel.AudioGVoice.StopRecorder"},
        {"AudioGVoice.SpeechToText()", "invalid arguments to method: Takrel.AudioGVoice.SpeechToText"},
        {"AudioGVoice.StartPlay('f', nil, nil)", "invalid arguments to method: Takrel.AudioGVoice.StartPlay"},
        {"AudioRecorder.Start(nil, nil)", "invalid arguments to method: Takrel.AudioRecorder.Start"},
        {"AudioRecorder.StartRecorder(nil, nil)", "invalid arguments to method: Takrel.AudioRecorder.StartRecorder"},
        {"AudioPlayer.Play()", "invalid arguments to method: Takrel.AudioPlayer.Play"},
        {"ImagePicker.PickFromCamera(1, 2)", "no overload for method takes '2' arguments"},
        {"AudioGVoice.StartRecorder(1)", "no overload for method takes '1' arguments"},
    };
    for (const auto& c : refused) EXPECT_EQ(EvalFirstLine(c.call), std::string("error: ") + c.text) << c.call;

    // Playback's end reports true, "0", "0"; a later error reaches the latest request only.
    auto voice = ProxyPassedTo("setListener");
    ASSERT_NE(voice, nullptr);
    // The first callback argument is a boolean, which table.concat refuses, so it goes through
    // tostring before joining.
    Do("got = {} AudioGVoice.InitFeesVoice('a', 'b', 'c', '', 0, function(...) got[#got + 1] = 'A ' .. table.concat({tostring(select(1, ...)), select(2, ...)}, ',') end)");
    // The later request brings its own callback, which takes the place of A. Both answers below
    // therefore arrive at B, and A records nothing.
    Do("AudioGVoice.StartPlay('f1', function(...) got[#got + 1] = 'B ' .. table.concat({tostring(select(1, ...)), select(2, ...)}, ',') end)");
    FromJavaThread(voice, "onPlayerCallback", {});
    FromJavaThread(voice, "onErrorCallback", {std::string("12"), std::string("bad")});
    frames.Step(1);
    EXPECT_EQ(Eval("table.concat(got, ';')"), "B true,0,0;B false,12,bad");
}

TEST_F(NativeBindings, RecorderPlayerPickerAndAlbumCompletions) {
    Do("rec = {} ok = AudioRecorder.Start(function(s, e, m) rec[#rec + 1] = tostring(s) .. e .. tostring(m) end)");
    EXPECT_EQ(Eval("ok"), "false");  // the desktop library answers false
    // The completion reaches the callback even though Start answered false, and the Java null
    // arrives as nil.
    FromJavaThread(ProxyPassedTo("setListener"), "onComplete", {true, std::int32_t(4), JavaValue()});
    frames.Step(1);
    EXPECT_EQ(Eval("table.concat(rec, ';')"), "true4nil");

    java->ClearCalls();
    // The second Play has no callback. It must not leave the first one attached, or the end of
    // b.mp3 would be counted for a.mp3.
    Do("ends = 0 AudioPlayer.Play('a.mp3', function() ends = ends + 1 end) AudioPlayer.Play('b.mp3')");
    auto& player = Takrel::AudioPlayer::Listener();
    EXPECT_TRUE(player.CompleteDelegate.IsNull());  // the second Play cleared the completion

    Do("picks = {} ImagePicker.PickFromPhoto(256.9, 128, function(a, b) picks[#picks + 1] = tostring(a) .. '|' .. tostring(b) end)");
    auto pick = ArgsOf("pickFromPhoto");
    ASSERT_EQ(pick.size(), 3u);
    // 256.9 was cut to 256. The Lua function travels as the third argument, wrapped in a proxy,
    // and is taken from there for the answer.
    EXPECT_EQ(pick[0].As<std::int32_t>(), 256);
    FromJavaThread(pick[2].As<std::shared_ptr<JavaProxy>>(), "onPick", {std::string("/p.png"), JavaValue()});
    frames.Step(1);
    EXPECT_EQ(Eval("picks[1]"), "/p.png|nil");
    Do("ImagePicker.PickFromCamera(1, 1, nil)");  // accepted; its answer does nothing visible

    Do("album = 0 ImageTool.RequestPhotoPurview(function(s, j) album = album + 1 end)");
    auto callBack = ProxyPassedTo("requestPhotoPurview");
    ASSERT_NE(callBack, nullptr);
    // Java answers twice before the update, but the callback belongs to one request and runs once,
    // so the counter ends at 1.
    FromJavaThread(callBack, "onCallback", {true, std::string("{}")});
    FromJavaThread(callBack, "onCallback", {true, std::string("{}")});
    frames.Step(1);
    EXPECT_EQ(Eval("album"), "1");
}

} // namespace
