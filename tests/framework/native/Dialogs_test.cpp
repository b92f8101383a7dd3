// Dialog buttons, picks and the photo album: each answer reaches the callback it belongs to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "framework/native/DialogManager.h"
#include "framework/native/ImagePicker.h"
#include "platform/engine/core/Application.h"

namespace bridgetest {
namespace {

using namespace Takrel;

class DialogsTest : public BridgeTest {
protected:
    // The proxies among the arguments of the latest call of `method`.
    std::vector<std::shared_ptr<JavaProxy>> ProxiesOf(const std::string& method) {
        std::vector<std::shared_ptr<JavaProxy>> out;
        const auto calls = java->CallsTo(method);
        for (const auto& arg : calls.back().args)
            if (arg.Type() == Zemble::Android::JavaType::Proxy) out.push_back(arg.As<std::shared_ptr<JavaProxy>>());
        return out;
    }
    std::vector<std::string> seen;
};

TEST_F(DialogsTest, EachButtonOfAConfirmBoxCallsOnlyItsOwnCallback) {
    for (int pressed : {0, 1}) {
        SCOPED_TRACE(pressed);
        seen.clear();
        DialogManager::ShowConfirm("Quit?", "Really", "Yes", [this] { seen.push_back("confirm"); }, "No",
                                   [this] { seen.push_back("cancel"); });
        auto buttons = ProxiesOf("showConfirm");
        ASSERT_EQ(buttons.size(), 2u);
        FromJavaThread(buttons[pressed], "onPick", {});
        frames.Step();
        EXPECT_EQ(seen, std::vector<std::string>{pressed == 0 ? "confirm" : "cancel"});
    }
}

TEST_F(DialogsTest, AnOlderDialogsAnswerStillReachesItsOwnCallback) {
    DialogManager::ShowMessage("A", "first", "OK", [this] { seen.push_back("first"); });
    auto first = ProxiesOf("showMessage").at(0);
    DialogManager::ShowMessage("B", "second", "OK", nullptr);  // no callback: its answer does nothing
    auto second = ProxiesOf("showMessage").at(0);
    FromJavaThread(second, "onPick", {});
    FromJavaThread(first, "onPick", {});
    frames.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(DialogsTest, BothFormsOfAPickGiveTwoTexts) {
    ImagePicker::PickFromPhoto(512, 128, [this](JavaText picked, JavaText scaled) {
        seen.push_back(picked.value_or("<null>") + " | " + scaled.value_or("<null>"));
    });
    auto pick = ProxiesOf("pickFromPhoto").at(0);

    auto uri = std::make_shared<FakeJavaClass>("android.net.Uri");
    bool onMainThread = false;
    uri->OnToString([&](const JavaObject& self) -> std::optional<std::string> {
        onMainThread = Zemble::Application::IsMainThread();
        return "content://media/" + std::to_string(self.Id());
    });
    java->RegisterClass(uri);
    JavaObject picked = java->NewObject("android.net.Uri");
    JavaObject scaled = java->NewObject("android.net.Uri");

    FromJavaThread(pick, "onPick", {"/sd/a.jpg", "/sd/a_small.jpg"});
    FromJavaThread(pick, "onPick", {picked, scaled});
    FromJavaThread(pick, "onPick", {JavaValue(), JavaValue()});
    FromJavaThread(pick, "onPick", {picked, JavaValue()});
    frames.Step();
    const std::string p = "content://media/" + std::to_string(picked.Id());
    const std::string s = "content://media/" + std::to_string(scaled.Id());
    EXPECT_EQ(seen, (std::vector<std::string>{"/sd/a.jpg | /sd/a_small.jpg", p + " | " + s, "<null> | <null>", p + " | <null>"}));
    EXPECT_TRUE(onMainThread);
}

TEST_F(DialogsTest, PhotoAlbumAnswersTheLatestRequestOnce) {
    ImageTool::RequestPhotoPurview([this](bool, JavaText) { seen.push_back("first"); });
    ImageTool::AddToPhoto("/sd/a.png", [this](bool ok, JavaText json) {
        seen.push_back(std::string("second ") + (ok ? "true " : "false ") + json.value_or("<null>"));
    });
    auto listener = ProxiesOf("addToPhoto").at(0);
    EXPECT_EQ(listener, ProxiesOf("requestPhotoPurview").at(0));  // one shared listener
    FromJavaThread(listener, "onCallback", {true, "{\"saved\":1}"});
    FromJavaThread(listener, "onCallback", {false, "{}"});  // finds no handler
    frames.Step();
    EXPECT_EQ(seen, std::vector<std::string>{"second true {\"saved\":1}"});
}

TEST_F(DialogsTest, APhotoAlbumCallbackThatAsksAgainKeepsTheNewHandler) {
    ImageTool::RequestPhotoPurview([this](bool ok, JavaText) {
        seen.push_back(ok ? "granted" : "denied");
        ImageTool::RequestPhotoPurview([this](bool, JavaText) { seen.push_back("retry answered"); });
    });
    auto listener = ProxiesOf("requestPhotoPurview").at(0);
    FromJavaThread(listener, "onCallback", {false, "{}"});
    frames.Step();
    FromJavaThread(listener, "onCallback", {true, "{}"});
    frames.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"denied", "retry answered"}));
}

} // namespace
} // namespace bridgetest
