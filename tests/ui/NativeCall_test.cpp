// The phone pickers with their permission answers and toasts, and the photo frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaProxy.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/pickers/Pickers.h"
#include "ui/NativeCall.h"
#include "ui/PhotoTool.h"

using namespace Zemble;
using namespace Zemble::Android;
namespace fs = std::filesystem;

namespace {

// An activity whose UI thread runs what it is given at once, and a toast class that answers.
class NativeCallTest : public ::testing::Test {
protected:
    FrameStepper frames;
    std::shared_ptr<DesktopJavaRuntime> java;
    std::vector<std::string> toasts;

    void SetUp() override {
        // The desktop pickers keep static state, so it is reset both before and after each test; a
        // permission or a waiting pick would otherwise reach the next one.
        Pickers::DesktopPickers::Reset();
        java = DesktopJavaRuntime::Install();
        JavaObject activity = java->NewObject("android.app.Activity");
        java->SetStaticField(NativeCall::kPlayerClass, "currentActivity", JavaValue(activity));
        java->SetStaticField("android.widget.Toast", "LENGTH_SHORT", JavaValue(0));
        auto activityClass = std::make_shared<FakeJavaClass>("android.app.Activity");
        activityClass->OnCall("runOnUiThread", [](const JavaObject&, const JavaArgs& args) {
            // The runnable is invoked inside runOnUiThread, so a toast is complete when ShowToast
            // returns and the tests step no frames for it.
            args.at(0).As<std::shared_ptr<JavaProxy>>()->Invoke("run", {});
            return JavaValue();
        });
        java->RegisterClass(activityClass);
        auto toast = std::make_shared<FakeJavaClass>("android.widget.Toast");
        std::weak_ptr<DesktopJavaRuntime> runtime = java;  // the runtime keeps its classes
        // The runtime holds the class and the class holds this lambda; capturing the shared_ptr
        // would close a cycle that keeps the runtime alive.
        toast->OnStatic("makeText", [runtime](const JavaArgs&) { return JavaValue(runtime.lock()->NewObject("android.widget.Toast")); });
        java->RegisterClass(toast);
    }
    void TearDown() override {
        Pickers::DesktopPickers::Reset();
        java->ClearCalls();  // the recorded runnables hold the activity, which holds the runtime
        JavaRuntime::SetCurrent(nullptr);
    }
    // The texts of the strings made for toasts, in order.
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> out;
        // Toast text is read from the java.lang.String objects constructed, so any other string
        // built through the runtime would show up here as well.
        for (const JavaCall& c : java->Calls())
            if (c.kind == JavaCall::Kind::Construct && c.className == "java.lang.String") out.push_back(c.args.at(0).As<std::string>());
        return out;
    }
    size_t Shown() const { return java->CallsTo("show").size(); }
};

TEST_F(NativeCallTest, ToastsShowTheirTextOnTheUiThreadAndNameEmptyOnes) {
    NativeCall::ShowToast(std::string("hello"));
    NativeCall::ShowToast(std::string());
    NativeCall::ShowToast(std::nullopt);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"hello", "empty", "null"}));
    EXPECT_EQ(Shown(), 3u);
    auto make = java->CallsTo("makeText");
    ASSERT_EQ(make.size(), 3u);
    EXPECT_EQ(make[0].args.at(2).As<int>(), 0) << "LENGTH_SHORT";
    EXPECT_EQ(java->CallsTo("runOnUiThread").size(), 3u);
}

TEST_F(NativeCallTest, DeniedAccessToastsAndOpensTheSettingsWithoutCallingBack) {
    Pickers::DesktopPickers::SetPermission(Pickers::Permission::Denied);
    int called = 0;
    NativeCall::PickGalleryPicture([&](Texture2D*) { ++called; });
    NativeCall::TakeCameraPicture([&](Texture2D*) { ++called; });
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{NativeCall::kGalleryDenied, NativeCall::kCameraDenied}));
    auto calls = Pickers::DesktopPickers::Calls();
    // Each denied request records two calls, the request and then the settings page, so gallery
    // sits at 0 and 1 and camera at 2 and 3.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].what, "gallery");
    EXPECT_EQ(calls[0].title, "");
    EXPECT_EQ(calls[0].mime, "image/*");
    EXPECT_EQ(calls[1].what, "gallery settings");
    EXPECT_EQ(calls[3].what, "camera settings");
    // False means that no pick is waiting: a denied request leaves no callback to deliver to.
    EXPECT_FALSE(Pickers::DesktopPickers::Deliver("/tmp/x.png"));
    EXPECT_EQ(called, 0);
}

TEST_F(NativeCallTest, APickedFileArrivesAsAReadableMipmappedTextureAndACancelCallsNothing) {
    fs::path file = fs::temp_directory_path() / ("picked-" + std::to_string(std::random_device{}()) + ".png");
    auto* source = Object::Create<Texture2D>(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) source->SetPixel(x, y, Color(1, 0, 0, 1));
    auto png = source->EncodeToPNG();
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is picked.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    Ref<Texture2D> got;
    int called = 0;
    NativeCall::PickGalleryPicture([&](Texture2D* t) {
        ++called;
        got = t;
    });
    // True says that a pick was waiting; the cancel ends it without running the callback.
    EXPECT_TRUE(Pickers::DesktopPickers::Deliver(""));
    EXPECT_EQ(called, 0) << "the player cancelled";

    NativeCall::TakeCameraPicture([&](Texture2D* t) {
        ++called;
        got = t;
    });
    EXPECT_TRUE(Pickers::DesktopPickers::Deliver(file.string()));
    ASSERT_EQ(called, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width(), 4);
    EXPECT_TRUE(got->isReadable());
    EXPECT_GT(got->mipmapCount(), 1);
    EXPECT_FLOAT_EQ(got->GetPixel(1, 1).r, 1.0f);
    // Asked of the plug-in as a photo: no size limit, kept readable, with mipmaps, not linear.
    const auto loads = Pickers::DesktopPickers::ImageLoads();
    ASSERT_EQ(loads.size(), 1u) << "a cancel loads nothing";
    EXPECT_EQ(loads[0].path, file.string());
    EXPECT_EQ(loads[0].maxSize, -1);
    EXPECT_FALSE(loads[0].markTextureNonReadable);
    EXPECT_TRUE(loads[0].generateMipmaps);
    EXPECT_FALSE(loads[0].linearColorSpace);
    EXPECT_TRUE(ToastTexts().empty());
    fs::remove(file);
}

Texture2D* Filled(int w, int h, Color c) {
    auto* t = Object::Create<Texture2D>(w, h, TextureFormat::RGBA32, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

TEST(PhotoTool, ASmallFrameLeavesThePhotoAlone) {
    FrameStepper frames;
    Texture2D* photo = Filled(50, 40, Color(0, 0, 1, 1));
    // A width of 199 is refused although the height is 400, while the 200 by 200 frames below are
    // accepted. The photo comes back as the same object, not a copy.
    EXPECT_EQ(PhotoTool::AddFrame(photo, Filled(199, 400, Color(1, 1, 1, 1))), photo);
    EXPECT_EQ(PhotoTool::AddFrame(photo, nullptr), photo);
}

TEST(PhotoTool, AWidePhotoGetsCornersAndTopAndBottomBandsButNoSides) {
    FrameStepper frames;
    Texture2D* photo = Filled(300, 150, Color(0, 0, 1, 1));
    // The frame: opaque red corners, green row 101, white column 101, clear elsewhere.
    Texture2D* frame = Filled(200, 200, Color(0, 0, 0, 0));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool corner = (x < 100 || x >= 100) && (y < 100 || y >= 100) && (x != 101 && y != 101);
            if (corner) frame->SetPixel(x, y, Color(1, 0, 0, 1));
        }
    for (int x = 0; x < 200; ++x) frame->SetPixel(x, 101, Color(0, 1, 0, 1));
    // Drawn after the green row, so the crossing pixel (101, 101) is white.
    for (int y = 0; y < 200; ++y) frame->SetPixel(101, y, Color(1, 1, 1, 1));

    Texture2D* out = PhotoTool::AddFrame(photo, frame);
    ASSERT_NE(out, photo);
    // The frame adds 10 pixels on each side: 300 + 20 = 320 wide and 150 + 20 = 170 high.
    ASSERT_EQ(out->width(), 320);
    ASSERT_EQ(out->height(), 170);
    // Corners: the frame's own corner pixels.
    for (auto [x, y] : {std::pair{5, 5}, {315, 5}, {315, 165}, {5, 165}}) EXPECT_EQ(out->GetPixel(x, y), Color(1, 0, 0, 1)) << x << "," << y;
    // Top and bottom bands (x between the corners) repeat column 101: white.
    EXPECT_EQ(out->GetPixel(160, 5), Color(1, 1, 1, 1));
    // The corners are 100 wide, so x from 100 to 219 lies between them, with 160 in the middle. At
    // y = 165 the point is in the 10-pixel border, outside the photo, so the colour is the frame's
    // alone.
    EXPECT_EQ(out->GetPixel(160, 165), Color(1, 1, 1, 1));
    // h = 150: the corners meet along the sides and no green band is drawn over them.
    EXPECT_EQ(out->GetPixel(5, 85), Color(1, 0, 0, 1));
    // Two corners of 100 need 200 rows and the result has 170, so row 85 falls inside a corner
    // piece.
    EXPECT_EQ(out->GetPixel(315, 85), Color(1, 0, 0, 1));
}

TEST(PhotoTool, AHighPhotoGetsSideBandsFromRow101) {
    FrameStepper frames;
    Texture2D* photo = Filled(100, 200, Color(0, 0, 1, 1));
    Texture2D* frame = Filled(200, 200, Color(0, 0, 0, 0));
    for (int x = 0; x < 200; ++x) frame->SetPixel(x, 101, Color(0, 1, 0, 0.5f));
    Texture2D* out = PhotoTool::AddFrame(photo, frame);
    // 200 + 20 rows. The two corners take 100 each, which leaves rows 100 to 119 for the side
    // bands.
    ASSERT_EQ(out->height(), 220);
    // Over the photo, left band only: half green over blue, alpha weighted the same way.
    Color c = out->GetPixel(12, 110);
    // Column 12 is 2 pixels inside the photo, past the 10-pixel border. Green is 1 * 0.5 + 0 * 0.5
    // = 0.5, blue is 0 * 0.5 + 1 * 0.5 = 0.5, and alpha is 0.5 * 0.5 + 1 * 0.5 = 0.75. The
    // tolerance covers 8-bit rounding, since 0.5 has no exact value in 255 steps.
    EXPECT_NEAR(c.g, 0.5f, 0.01);
    EXPECT_NEAR(c.b, 0.5f, 0.01);
    EXPECT_NEAR(c.a, 0.75f, 0.01);
    // This point is in the border outside the photo, where only a band could put colour, so it
    // stays clear.
    EXPECT_EQ(out->GetPixel(60, 5), Color(0, 0, 0, 0)) << "w = 100: no top or bottom band";
}

} // namespace
