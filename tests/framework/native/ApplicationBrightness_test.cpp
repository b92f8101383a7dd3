/*
 * Checks setting and reading the window brightness against a simulated Java side. The setter finds
 * the current activity in a static field and posts a Runnable through runOnUiThread; the fixture
 * stores that proxy, and the test plays the UI thread by invoking it. The task then writes
 * screenBrightness into the window's attributes and hands them back through setAttributes, where
 * the getter's next read finds the value.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/android/DesktopJavaRuntime.h"
#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaProxy.h"
#include "framework/native/ApplicationBrightness.h"

using namespace Zemble::Android;

namespace {

// An activity whose window attributes are a real field; runOnUiThread keeps the task for the
// test to run later, as the UI thread would.
class BrightnessTest : public ::testing::Test {
protected:
    BrightnessTest() {
        java = DesktopJavaRuntime::Install();
        auto activityClass = std::make_shared<FakeJavaClass>("android.app.Activity");
        auto windowClass = std::make_shared<FakeJavaClass>("android.view.Window");
        activity = java->NewObject("android.app.Activity");
        window = java->NewObject("android.view.Window");
        // Needs no FakeJavaClass of its own, since no method is called on it; a field is set and
        // read.
        attributes = java->NewObject("android.view.WindowManager$LayoutParams");
        activityClass->OnCall("getWindow", [this](const JavaObject&, const JavaArgs&) { return JavaValue(window); });
        activityClass->OnCall("runOnUiThread", [this](const JavaObject&, const JavaArgs& args) {
            posted.push_back(args.at(0).As<std::shared_ptr<JavaProxy>>());
            return JavaValue();
        });
        // Returns the same object on each call, so what the task writes is what a later read sees.
        windowClass->OnCall("getAttributes", [this](const JavaObject&, const JavaArgs&) { return JavaValue(attributes); });
        windowClass->OnCall("setAttributes", [this](const JavaObject&, const JavaArgs& args) {
            written = args.at(0).As<JavaObject>();
            return JavaValue();
        });
        java->RegisterClass(activityClass);
        java->RegisterClass(windowClass);
        java->SetStaticField(ApplicationBrightness::PlayerClass, "currentActivity", JavaValue(activity));
    }
    // The handlers above capture this, so the runtime is taken out of use before the fixture's
    // members go.
    ~BrightnessTest() override { JavaRuntime::SetCurrent(nullptr); }

    std::shared_ptr<DesktopJavaRuntime> java;
    JavaObject activity, window, attributes, written;
    std::vector<std::shared_ptr<JavaProxy>> posted;
};

} // namespace

TEST_F(BrightnessTest, SettingPostsATaskThatWritesTheWindowAttributes) {
    ApplicationBrightness::SetApplicationBrightnessTo(0.25f);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->InterfaceName(), "java.lang.Runnable");
    EXPECT_TRUE(java->CallsTo("setAttributes").empty()) << "nothing until the UI thread runs the task";
    posted[0]->Invoke("run", {});
    // The object handed back must be the very one getAttributes returned, changed in place.
    EXPECT_EQ(written, attributes);
    EXPECT_FLOAT_EQ(attributes.Get<float>("screenBrightness"), 0.25f);
    EXPECT_FLOAT_EQ(ApplicationBrightness::GetApplicationBrightness(), 0.25f);
    // The task let the activity go: running it again does nothing.
    java->ClearCalls();
    posted[0]->Invoke("run", {});
    // The calls were cleared before the second run, so a getWindow found here could only come from
    // it.
    EXPECT_TRUE(java->CallsTo("getWindow").empty());
}

TEST_F(BrightnessTest, ReadingFollowsTheWindowsValueAndNoActivityMeansNothing) {
    // A negative value comes back as it is, with no clamping to the range 0 to 1.
    attributes.Set("screenBrightness", -1.0f);
    EXPECT_FLOAT_EQ(ApplicationBrightness::GetApplicationBrightness(), -1.0f);
    // An empty JavaObject plays the part of a null activity: the setter posts no task and the
    // getter answers 0.
    java->SetStaticField(ApplicationBrightness::PlayerClass, "currentActivity", JavaValue(JavaObject()));
    ApplicationBrightness::SetApplicationBrightnessTo(0.5f);
    EXPECT_TRUE(posted.empty());
    EXPECT_FLOAT_EQ(ApplicationBrightness::GetApplicationBrightness(), 0.0f);
}
