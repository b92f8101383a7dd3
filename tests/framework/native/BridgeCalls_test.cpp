// Every bridge operation's Java call (class, static or instance, method, typed arguments) and
// the result handed back, against the calls that the desktop runtime records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "framework/native/DeviceTool.h"
#include "framework/native/DialogManager.h"
#include "framework/native/ImagePicker.h"
#include "framework/native/LocalNotification.h"
#include "framework/native/WebView.h"
#include "platform/android/JavaException.h"
#include "support/LogCapture.h"

namespace bridgetest {
namespace {

using namespace Takrel;

std::string Describe(const JavaCall& call) {
    std::string out;
    switch (call.kind) {
    case JavaCall::Kind::FindClass: return "find " + call.className;
    case JavaCall::Kind::ToString: return "toString " + call.className;
    case JavaCall::Kind::Static: out = "static "; break;
    case JavaCall::Kind::Instance: out = "call "; break;
    default: break;  // field access and construction: the bare call below
    }
    out += call.className + "." + call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) out += (i ? ", " : "") + call.args[i].Describe();
    return out + ")";
}

std::vector<std::string> Described(const std::vector<JavaCall>& calls) {
    std::vector<std::string> out;
    for (const auto& call : calls) out.push_back(Describe(call));
    return out;
}

template <class T>
std::string Result(const T& value) {
    return JavaValue(value).Describe();
}

class BridgeCallsTest : public BridgeTest {
protected:
    // A runtime whose library answers every query with a value of its own.
    void InstallScripted() {
        java = DesktopJavaRuntime::Install();
        auto agent = std::make_shared<FakeJavaClass>(ChannelAgent::ClassName);
        agent->OnStatic("getInstance", [this](const JavaArgs&) { return JavaValue(java->NewObject(ChannelAgent::ClassName)); });
        agent->ReplyCall("getChannelID", JavaValue("ch-7"))
            .ReplyCall("getAgentID", JavaValue("agent-3"))
            .ReplyCall("getInitUrl", JavaValue("http://a,http://b"))
            .ReplyCall("getInitData", JavaValue("init"));
        java->RegisterClass(agent);
        auto voice = std::make_shared<FakeJavaClass>(AudioGVoice::ClassName);
        voice->ReplyStatic("startRecorder2", JavaValue(true));
        java->RegisterClass(voice);
        auto recorder = std::make_shared<FakeJavaClass>(AudioRecorder::ClassName);
        recorder->ReplyStatic("start", JavaValue(true)).ReplyStatic("startRecorder", JavaValue(true)).ReplyStatic("stop", JavaValue("rec.amr"));
        java->RegisterClass(recorder);
        auto device = std::make_shared<FakeJavaClass>(DeviceTool::ClassName);
        device->ReplyStatic("getDeviceID", JavaValue("dev-1"))
            .ReplyStatic("getVersion", JavaValue("2.4"))
            .ReplyStatic("getNetworkAccessibility", JavaValue(true))
            .ReplyStatic("getScreenBrightness", JavaValue(0.5f))
            .ReplyStatic("getUserScreenBrightness", JavaValue(0.75f))
            .ReplyStatic("getNotchScreenHeight", JavaValue(0.0f))
            .ReplyStatic("getNotchScreenInfo", JavaValue("0_0_2340_1080_2340_1080"))
            .ReplyStatic("getObbFilePath", JavaValue("/obb/main.obb"))
            .ReplyStatic("isEmulator", JavaValue(true))
            .ReplyStatic("isEmulator2", JavaValue("emu"))
            .ReplyStatic("isART64", JavaValue(true))
            .ReplyStatic("UpdateApk", JavaValue(true));
        java->RegisterClass(device);
        auto album = std::make_shared<FakeJavaClass>(ImageTool::ClassName);
        album->ReplyStatic("isPhotoPurview", JavaValue(true));
        java->RegisterClass(album);
    }
};

TEST_F(BridgeCallsTest, EveryOperationsJavaCallAndResult) {
    ChannelUserInfo role;
    role.RoleID = 9;
    const std::string json = Result(role.GetJson());
    const std::string agent = "call com.takrel.channel.ChannelAgent.";
    const std::string voice = "static com.takrel.android.AudioGvoice.";
    const std::string recorder = "static com.takrel.android.AudioRecorder.";
    const std::string player = "static com.takrel.android.AudioPlayer.";
    const std::string device = "static com.takrel.android.DeviceTool.";
    const std::string dialog = "static com.takrel.android.DialogManager.";
    const std::string picker = "static com.takrel.android.ImagePicker.";
    const std::string album = "static com.takrel.android.ImageTool.";
    const std::string notify = "static com.takrel.android.LocalNotification.";
    Zemble::Rect area;
    std::int32_t w = 0, h = 0;

    struct Case {
        const char* name;
        std::function<std::string()> op;  // the result as described, "" for none
        std::vector<std::string> calls;   // empty: no Java call at all
        std::string result;
    };
    const std::vector<Case> cases = {
        {"GetChannelID", [] { return Result(ChannelAgent::GetChannelID()); }, {agent + "getChannelID()"}, "\"ch-7\""},
        {"GetAgentID", [] { return Result(ChannelAgent::GetAgentID()); }, {agent + "getAgentID()"}, "\"agent-3\""},
        {"GetInitUrl", [] { return Result(ChannelAgent::GetInitUrl()); }, {agent + "getInitUrl()"}, "\"http://a,http://b\""},
        {"GetInitData", [] { return Result(ChannelAgent::GetInitData()); }, {agent + "getInitData()"}, "\"init\""},
        {"GetAliasPathMapPath", [] { return Result(ChannelAgent::GetAliasPathMapPath()); }, {}, "\"\""},
        {"GetEncryptKey", [] { return Result(ChannelAgent::GetEncryptKey()); }, {}, "\"\""},
        {"GetOutlog", [] { return Result(ChannelAgent::GetOutlog()); }, {}, "true"},
        {"Initialize", [] { ChannelAgent::Initialize(); return std::string(); }, {agent + "initialize()"}, ""},
        {"Login", [&] { ChannelAgent::Login(&role); return std::string(); }, {agent + "login(" + json + ")"}, ""},
        {"Reserve", [] { ChannelAgent::Reserve("r1"); return std::string(); }, {agent + "reserve(\"r1\")"}, ""},
        {"Logout", [&] { ChannelAgent::Logout(&role); return std::string(); }, {agent + "logout(" + json + ")"}, ""},
        {"Pay", [&] { ChannelAgent::Pay(&role, "o1", "p1", 6.5); return std::string(); },
         {agent + "pay(" + json + ", \"o1\", \"p1\", 6.5)"}, ""},
        {"ReportEnterZone", [&] { ChannelAgent::ReportEnterZone(&role); return std::string(); }, {agent + "reportEnterZone(" + json + ")"}, ""},
        {"ReportCreateRole", [&] { ChannelAgent::ReportCreateRole(&role); return std::string(); }, {agent + "reportCreateRole(" + json + ")"}, ""},
        {"ReportLoginRole", [&] { ChannelAgent::ReportLoginRole(&role); return std::string(); }, {agent + "reportLoginRole(" + json + ")"}, ""},
        {"ReportLogoutRole", [&] { ChannelAgent::ReportLogoutRole(&role); return std::string(); }, {agent + "reportLogoutRole(" + json + ")"}, ""},
        {"ReportLevelUp", [&] { ChannelAgent::ReportLevelUp(&role); return std::string(); }, {agent + "reportLevelUp(" + json + ")"}, ""},
        {"FacebookActive", [] { ChannelAgent::FacebookActive("install"); return std::string(); }, {agent + "facebookActive(\"install\")"}, ""},
        {"CloseSplash", [] { ChannelAgent::CloseSplash(); return std::string(); }, {agent + "DeleteSplash()"}, ""},
        {"OpenGameCommunity", [&] { ChannelAgent::OpenGameCommunity(&role); return std::string(); }, {agent + "gameCommunity(" + json + ")"}, ""},

        {"InitFeesVoice with its defaults", [] { AudioGVoice::InitFeesVoice("app", "key", "open"); return std::string(); },
         {voice + "initGvoice(\"app\", \"key\", \"open\", \"\", 0)"}, ""},
        {"InitFeesVoice", [] { AudioGVoice::InitFeesVoice("app", "key", "open", "srv", 2); return std::string(); },
         {voice + "initGvoice(\"app\", \"key\", \"open\", \"srv\", 2)"}, ""},
        {"SpeechToText", [] { AudioGVoice::SpeechToText("f1"); return std::string(); }, {voice + "voiceToText(\"f1\")"}, ""},
        {"AudioGVoice::StartRecorder", [] { AudioGVoice::StartRecorder(); return std::string(); }, {voice + "startRecorder()"}, ""},
        {"StartRecorder2", [] { return Result(AudioGVoice::StartRecorder2()); }, {voice + "startRecorder2()"}, "true"},
        {"AudioGVoice::StopRecorder", [] { AudioGVoice::StopRecorder(); return std::string(); }, {voice + "stopRecorder()"}, ""},
        {"StartPlay", [] { AudioGVoice::StartPlay("f2"); return std::string(); }, {voice + "startPlay(\"f2\")"}, ""},
        {"StopPlay", [] { AudioGVoice::StopPlay(); return std::string(); }, {voice + "stopPlay()"}, ""},

        {"AudioRecorder::Start", [] { return Result(AudioRecorder::Start()); }, {recorder + "start()"}, "true"},
        {"AudioRecorder::Stop", [] { return Result(AudioRecorder::Stop()); }, {recorder + "stop()"}, "\"rec.amr\""},
        {"AudioRecorder::StartRecorder", [] { return Result(AudioRecorder::StartRecorder()); }, {recorder + "startRecorder()"}, "true"},
        {"AudioRecorder::StopRecorder", [] { AudioRecorder::StopRecorder(); return std::string(); }, {recorder + "stopRecorder()"}, ""},
        {"AudioPlayer::Play", [] { AudioPlayer::Play("file:///a.ogg"); return std::string(); }, {player + "play(\"file:///a.ogg\")"}, ""},
        {"AudioPlayer::Stop", [] { AudioPlayer::Stop(); return std::string(); }, {player + "stop()"}, ""},

        {"GetDeviceID", [] { return Result(DeviceTool::GetDeviceID()); }, {device + "getDeviceID()"}, "\"dev-1\""},
        {"GetVersion", [] { return Result(DeviceTool::GetVersion()); }, {device + "getVersion()"}, "\"2.4\""},
        {"GetNetworkAccessibility", [] { return Result(DeviceTool::GetNetworkAccessibility()); }, {device + "getNetworkAccessibility()"}, "true"},
        {"Quit", [] { DeviceTool::Quit(); return std::string(); }, {device + "finish()"}, ""},
        {"SetScreenBrightness", [] { DeviceTool::SetScreenBrightness(0.25f); return std::string(); }, {device + "setScreenBrightness(0.25f)"}, ""},
        {"GetScreenBrightness", [] { return Result(DeviceTool::GetScreenBrightness()); }, {device + "getScreenBrightness()"}, "0.5f"},
        {"GetUserScreenBrightness", [] { return Result(DeviceTool::GetUserScreenBrightness()); }, {device + "getUserScreenBrightness()"}, "0.75f"},
        {"GetScreenSafeArea", [&] { DeviceTool::GetScreenSafeArea(area, w, h); return std::string(); }, {device + "getNotchScreenHeight()"}, ""},
        {"GetScreenSafeAreaFix", [&] { DeviceTool::GetScreenSafeAreaFix(area, w, h); return std::string(); }, {device + "getNotchScreenInfo()"}, ""},
        {"GetHomeSafeHeight", [] { return Result(DeviceTool::GetHomeSafeHeight()); }, {}, "0f"},
        {"GetObbFilePath", [] { return Result(DeviceTool::GetObbFilePath()); }, {device + "getObbFilePath()"}, "\"/obb/main.obb\""},
        {"IsEmulator", [] { return Result(DeviceTool::IsEmulator()); }, {device + "isEmulator()"}, "true"},
        {"IsEmulator2", [] { return Result(DeviceTool::IsEmulator2("probe")); }, {device + "isEmulator2(\"probe\")"}, "\"emu\""},
        {"IsAndroid64", [] { return Result(DeviceTool::IsAndroid64()); }, {device + "isART64()"}, "true"},
        {"RestartApplication", [] { DeviceTool::RestartApplication(); return std::string(); }, {device + "restartApplication()"}, ""},
        {"UpdateApk", [] { return Result(DeviceTool::UpdateApk("pkg.apk")); }, {device + "UpdateApk(\"pkg.apk\")"}, "true"},
        {"OpenWebView", [] { DeviceTool::OpenWebView("http://w", 3, "Notice"); return std::string(); },
         {device + "openWeb(\"http://w\", 3, \"Notice\")"}, ""},

        {"ShowMessage", [] { DialogManager::ShowMessage("t", "m", "ok", nullptr); return std::string(); },
         {dialog + "showMessage(\"t\", \"m\", \"ok\", proxy of com.takrel.android.DialogListener)"}, ""},
        {"ShowConfirm", [] { DialogManager::ShowConfirm("t", "m", "yes", nullptr, "no", nullptr); return std::string(); },
         {dialog + "showConfirm(\"t\", \"m\", \"yes\", proxy of com.takrel.android.DialogListener, \"no\", proxy of com.takrel.android.DialogListener)"}, ""},
        {"PickFromCamera", [] { ImagePicker::PickFromCamera(512, 256, nullptr); return std::string(); },
         {picker + "pickFromCamera(512, 256, proxy of com.takrel.android.ImagePickListener)"}, ""},
        {"PickFromPhoto", [] { ImagePicker::PickFromPhoto(1024, 128, nullptr); return std::string(); },
         {picker + "pickFromPhoto(1024, 128, proxy of com.takrel.android.ImagePickListener)"}, ""},
        {"IsPhotoPurview", [] { return Result(ImageTool::IsPhotoPurview()); }, {album + "isPhotoPurview()"}, "true"},
        {"RequestPhotoPurview", [] { ImageTool::RequestPhotoPurview(nullptr); return std::string(); },
         {album + "requestPhotoPurview(proxy of com.takrel.android.CallBack)"}, ""},
        {"AddToPhoto", [] { ImageTool::AddToPhoto("/sd/a.png", nullptr); return std::string(); },
         {album + "addToPhoto(\"/sd/a.png\", proxy of com.takrel.android.CallBack)"}, ""},
        {"WebView::Open", [] { WebView::Open("http://news"); return std::string(); },
         {"static com.takrel.android.GameWebView.open(\"http://news\")"}, ""},

        {"SendNotification", [] { LocalNotification::SendNotification(1, 1000, "t", "m"); return std::string(); },
         {notify + "SetNotification(1, 1000L, \"t\", \"m\", \"m\")"}, ""},
        {"SendRepeatingNotification",
         [] { LocalNotification::SendRepeatingNotification(2, 5, LocalNotification::CalendarUnit::Day, "t", "m"); return std::string(); },
         {notify + "SetRepeatingNotification(2, 5L, 86400000L, \"t\", \"m\", \"m\")"}, ""},
        {"CancelNotification", [] { LocalNotification::CancelNotification(3); return std::string(); }, {notify + "CancelNotification(3)"}, ""},
        {"CancelAllNotifications with its default", [] { LocalNotification::CancelAllNotifications(); return std::string(); },
         {notify + "CancelAllNotifications(50)"}, ""},
        {"SetNetWorkStateListener", [] { NetWorkState::SetNetWorkStateListener(nullptr); return std::string(); },
         {"static com.takrel.android.NetWorkState.setListener(proxy of com.takrel.android.NetWorkStateReceiverListener)"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallScripted();
        c.op();  // first use: opening the class and registering the listener are another test's
        java->ClearCalls();
        EXPECT_EQ(c.op(), c.result);
        EXPECT_EQ(Described(java->Calls()), c.calls);
    }
}

TEST_F(BridgeCallsTest, FirstUseOpensTheClassAndRegistersTheListenerOnce) {
    struct Case {
        const char* name;
        std::function<void()> op;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"ChannelAgent", [] { ChannelAgent::GetChannelID(); },
         {"find com.takrel.channel.ChannelAgent", "static com.takrel.channel.ChannelAgent.getInstance()",
          "call com.takrel.channel.ChannelAgent.setEventListener(proxy of com.takrel.channel.ChannelListener)",
          "call com.takrel.channel.ChannelAgent.getChannelID()"}},
        {"AudioGVoice", [] { AudioGVoice::StopPlay(); },
         {"find com.takrel.android.AudioGvoice",
          "static com.takrel.android.AudioGvoice.setListener(proxy of com.takrel.android.AudioGvoiceListener)",
          "static com.takrel.android.AudioGvoice.stopPlay()"}},
        {"AudioRecorder", [] { AudioRecorder::StopRecorder(); },
         {"find com.takrel.android.AudioRecorder",
          "static com.takrel.android.AudioRecorder.setListener(proxy of com.takrel.android.AudioRecorderListener)",
          "static com.takrel.android.AudioRecorder.stopRecorder()"}},
        {"AudioPlayer", [] { AudioPlayer::Stop(); },
         {"find com.takrel.android.AudioPlayer",
          "static com.takrel.android.AudioPlayer.setListener(proxy of com.takrel.android.AudioPlayerListener)",
          "static com.takrel.android.AudioPlayer.stop()"}},
        {"DeviceTool (no listener)", [] { DeviceTool::Quit(); },
         {"find com.takrel.android.DeviceTool", "static com.takrel.android.DeviceTool.finish()"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InstallScripted();
        c.op();
        EXPECT_EQ(Described(java->Calls()), c.calls);
        java->ClearCalls();
        c.op();
        EXPECT_EQ(Described(java->Calls()), std::vector<std::string>{c.calls.back()});
    }
}

TEST_F(BridgeCallsTest, ARepeatingNotificationWithAnUnknownUnitIsRefusedWithAnError) {
    InstallScripted();
    testsupport::LogCapture log;
    for (std::int32_t unit : {9, -1, 42}) {
        SCOPED_TRACE(unit);
        LocalNotification::SendRepeatingNotification(4, 5, static_cast<LocalNotification::CalendarUnit>(unit), "t", "m");
        EXPECT_TRUE(java->CallsTo("SetRepeatingNotification").empty()) << "nothing scheduled with interval 0";
        EXPECT_TRUE(log.Contains("[LocalNotification] unknown calendar unit " + std::to_string(unit) +
                                 "; repeating notification 4 is not scheduled."));
    }
    LocalNotification::SendRepeatingNotification(4, 5, LocalNotification::CalendarUnit::Hour, "t", "m");
    EXPECT_EQ(java->CallsTo("SetRepeatingNotification").size(), 1u);
}

TEST_F(BridgeCallsTest, NetWorkStateRegistersOnEveryCall) {
    NetWorkState::SetNetWorkStateListener(nullptr);
    NetWorkState::SetNetWorkStateListener(nullptr);
    EXPECT_EQ(java->FindClassCount(NetWorkState::ClassName), 1);
    EXPECT_EQ(java->CallsTo("setListener").size(), 2u);
}

TEST_F(BridgeCallsTest, AFailedRegistrationReachesItsCallerAndIsTriedAgain) {
    auto voice = std::make_shared<FakeJavaClass>(AudioGVoice::ClassName);
    voice->ThrowStatic("setListener", "java.lang.IllegalStateException: not ready");
    java->RegisterClass(voice);
    EXPECT_THROW(AudioGVoice::StopPlay(), Zemble::Android::JavaException);
    EXPECT_TRUE(java->CallsTo("stopPlay").empty());

    voice->OnStatic("setListener", [](const JavaArgs&) { return JavaValue(); });
    AudioGVoice::StopPlay();
    EXPECT_EQ(java->FindClassCount(AudioGVoice::ClassName), 1);  // the handle was kept
    EXPECT_EQ(java->CallsTo("setListener").size(), 2u);
    EXPECT_EQ(java->CallsTo("stopPlay").size(), 1u);
    AudioGVoice::StopPlay();
    EXPECT_EQ(java->CallsTo("setListener").size(), 2u);  // registered now: not again
}

TEST_F(BridgeCallsTest, AJavaErrorReachesTheCallerAndTheHandleStays) {
    auto device = std::make_shared<FakeJavaClass>(DeviceTool::ClassName);
    device->ThrowStatic("getVersion", "java.lang.SecurityException: denied");
    java->RegisterClass(device);
    try {
        DeviceTool::GetVersion();
        ADD_FAILURE() << "no error";
    } catch (const Zemble::Android::JavaException& error) {
        EXPECT_NE(std::string(error.what()).find("denied"), std::string::npos);
    }
    DeviceTool::GetDeviceID();
    EXPECT_EQ(java->FindClassCount(DeviceTool::ClassName), 1);

    java->SetClassMissing(WebView::ClassName);
    EXPECT_THROW(WebView::Open("http://x"), Zemble::Android::JavaException);
}

TEST_F(BridgeCallsTest, NoAgentObjectIsAnErrorAndTheNextOperationTriesAgain) {
    // getInstance answers Java null (the plain desktop runtime's default).
    EXPECT_THROW(ChannelAgent::GetChannelID(), Zemble::Android::JavaException);
    EXPECT_TRUE(java->CallsTo("setEventListener").empty());
    EXPECT_THROW(ChannelAgent::Initialize(), Zemble::Android::JavaException);
    EXPECT_EQ(java->CallsTo("getInstance").size(), 2u);

    java->SetAnswerNewObjects(true);  // as the client's desktop runtime: an agent whose texts are empty
    EXPECT_EQ(ChannelAgent::GetChannelID(), "");
    EXPECT_EQ(ChannelAgent::GetInitUrl(), "");
    EXPECT_EQ(java->CallsTo("getInstance").size(), 3u);
    EXPECT_EQ(java->CallsTo("setEventListener").size(), 1u);
}

TEST_F(BridgeCallsTest, TheDefaultDesktopRuntimeGivesAnAgentWhoseTextsAreEmpty) {
    Zemble::Android::JavaRuntime::SetCurrent(nullptr);  // what a desktop run of the client has
    EXPECT_EQ(ChannelAgent::GetChannelID(), "");
    EXPECT_EQ(ChannelAgent::GetInitData(), "");
    EXPECT_EQ(DeviceTool::GetDeviceID(), "");
}

TEST_F(BridgeCallsTest, ANullRecordFailsAfterTheAgentAndSendsNothing) {
    InstallScripted();
    EXPECT_THROW(ChannelAgent::Login(nullptr), Zemble::NullReferenceException);
    EXPECT_THROW(ChannelAgent::Pay(nullptr, "o", "p", 1.0), Zemble::NullReferenceException);
    EXPECT_EQ(java->CallsTo("setEventListener").size(), 1u);
    EXPECT_TRUE(java->CallsTo("login").empty());
    EXPECT_TRUE(java->CallsTo("pay").empty());
}

TEST_F(BridgeCallsTest, TheListenerIsHandedOverOnlyWithALivePump) {
    Zemble::Object::DestroyImmediate(SdkScheduler::Instance()->gameObject());
    InstallScripted();
    ChannelAgent::Initialize();
    EXPECT_NE(Zemble::GameObject::Find("Scheduler"), nullptr);
}

} // namespace
} // namespace bridgetest
