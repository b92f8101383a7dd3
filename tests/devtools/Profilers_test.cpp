// The frame-rate sampler and display, and the PSS reading through the Java bridge.
#include "DevtoolsTestSupport.h"

#include <regex>
#include <thread>

#include "devtools/FPSSampler.h"
#include "devtools/ProfilerTools.h"
#include "devtools/ShowFPS.h"
#include "devtools/pss.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/android/FakeJavaClass.h"
#include "platform/android/JavaObject.h"

namespace devtest {

// Adds nothing to the base; the separate type gives these tests their own suite name.
class ProfilersTest : public DevWorld {};

// Steps simulated time, so the rates are exact and do not depend on the speed of the machine.
TEST_F(ProfilersTest, TheSamplerReportsTheRateOfEachWindowWithHitchesCappedAtATenth) {
    auto* sampler = Zemble::GameObject::Create("Sampler")->AddComponent<FPSSampler>();
    std::vector<int> reports;
    // Handlers may come from another thread.
    std::thread([&] { sampler->FPSEvent.Add([&](int fps) { reports.push_back(fps); }); }).join();
    // 160 frames at 1/30 s are about 5.3 s and give one report; the next 150 add 5 s and give the
    // second.
    frames.Step(160, 1.0 / 30);
    EXPECT_EQ(reports, (std::vector<int>{30}));
    frames.Step(150, 1.0 / 30);
    EXPECT_EQ(reports, (std::vector<int>{30, 30}));

    // A 2 s hitch counts 0.1 s (by wall time the window would report 21).
    auto* fresh = Zemble::GameObject::Create("Fresh")->AddComponent<FPSSampler>();
    std::vector<int> hitched;
    fresh->FPSEvent.Add([&](int fps) { hitched.push_back(fps); });
    // The counted time is 0.1 + 160/30, about 5.4 s, although 7.3 s pass. That is still one
    // report, and the long frame does not pull it below 30.
    frames.Step(1, 2.0);
    frames.Step(160, 1.0 / 30);
    EXPECT_EQ(hitched, (std::vector<int>{30}));

    // Halves round to even.
    EXPECT_EQ(FPSSampler::RateOf(5, 2.0f), 2);
    // 5 / 2 = 2.5 goes down to 2, while 7 / 2 = 3.5 goes up to 4. Rounding halves upwards would
    // give 3 for the first.
    EXPECT_EQ(FPSSampler::RateOf(7, 2.0f), 4);
}

TEST_F(ProfilersTest, ShowFPSWritesItsLineEachSecondOnlyWhenSwitchedOn) {
    // SetUp leaves the debug build on, so it is turned off before the component exists. TearDown
    // turns it on again.
    Zemble::Debug::SetDebugBuild(false);
    auto* show = Zemble::GameObject::Create("Fps")->AddComponent<ShowFPS>();
    show->text = Zemble::GameObject::Create("FpsText")->AddComponent<Zemble::UI::Text>();
    // A text to start from, so that the empty string checked below proves that the display cleared
    // it.
    show->text->SetText("stale");
    // The switch compares case: "True" is logged but does not turn the display on.
    ShowFPS::SetSwich("True");
    EXPECT_TRUE(log.Contains("True"));
    // 40 frames are 1.33 s, more than the one second after which a line would appear, yet no frame
    // is counted.
    frames.Step(40, 1.0 / 30);
    EXPECT_EQ(show->text->text(), "");
    EXPECT_EQ(show->frameCount(), 0);

    ShowFPS::SetSwich("true");
    // 1/32 is exact in binary, so 32 frames make precisely one second without rounding error; one
    // more frame carries it past the mark.
    frames.Step(33, 1.0 / 32);
    // Memory figures differ from run to run, so only their form is checked. The Lua figure is 0
    // because this test starts no game root.
    EXPECT_TRUE(std::regex_match(show->text->text(),
                                 std::regex("fps:32 AllReserved:[0-9]+ Allocated: [0-9]+ Unused:[0-9]+ lua:0")))
        << show->text->text();
    // The switch is static and would stay on for the tests that follow.
    ShowFPS::SetSwich("false");
}

// Fakes each Java class on the way: current activity, application, the "activity" service, the
// memory info array for this process id, its element, and finally getTotalPss. Before they are
// registered the reading is 0.
TEST_F(ProfilersTest, PssIsZeroOnTheDesktopAndTheActivityManagersFigureOnAndroid) {
    EXPECT_EQ(ProfilerTools::GetUsedMemory(), 0);

    using namespace Zemble::Android;
    auto player = std::make_shared<FakeJavaClass>(ProfilerTools::PlayerClass);
    auto activity = std::make_shared<FakeJavaClass>("android.app.Activity");
    auto application = std::make_shared<FakeJavaClass>("android.app.Application");
    auto manager = std::make_shared<FakeJavaClass>("android.app.ActivityManager");
    auto info = std::make_shared<FakeJavaClass>("android.os.Debug$MemoryInfo");
    auto infos = std::make_shared<FakeJavaClass>("android.os.Debug$MemoryInfo[]");
    auto array = std::make_shared<FakeJavaClass>(ProfilerTools::ArrayClass);
    auto process = std::make_shared<FakeJavaClass>(ProfilerTools::ProcessClass);
    int askedPid = 0;
    player->OnStatic("currentActivity", [&](const JavaArgs&) { return JavaValue(java->NewObject("android.app.Activity")); });
    activity->OnCall("getApplication", [&](const JavaObject&, const JavaArgs&) {
        return JavaValue(java->NewObject("android.app.Application"));
    });
    application->OnCall("getSystemService", [&](const JavaObject&, const JavaArgs& args) {
        EXPECT_EQ(args.at(0).As<std::string>(), "activity");
        return JavaValue(java->NewObject("android.app.ActivityManager"));
    });
    process->ReplyStatic("myPid", JavaValue(int32_t(4321)));
    manager->OnCall("getProcessMemoryInfo", [&](const JavaObject&, const JavaArgs& args) {
        askedPid = args.at(0).As<int32_t>();
        return JavaValue(java->NewObject("android.os.Debug$MemoryInfo[]"));
    });
    array->OnStatic("get", [&](const JavaArgs&) { return JavaValue(java->NewObject("android.os.Debug$MemoryInfo")); });
    info->ReplyCall("getTotalPss", JavaValue(int32_t(204800)));
    for (auto& fake : {player, activity, application, manager, info, infos, array, process}) java->RegisterClass(fake);
    // Android gives the figure in kilobytes, and the result is in megabytes: 204800 / 1024 = 200.
    EXPECT_EQ(ProfilerTools::GetUsedMemory(), 200);
    EXPECT_EQ(askedPid, 4321);

    // A Java exception on the way gives 0.
    info->ThrowCall("getTotalPss", "gone");
    EXPECT_EQ(ProfilerTools::GetUsedMemory(), 0);
}

TEST_F(ProfilersTest, ThePssLabelShowsMinusOneUntilTheFirstSecond) {
    auto* label = Zemble::GameObject::Create("Pss")->AddComponent<pss>();
    // 5 frames of 0.05 s are 0.25 s, before the first reading, so the label still shows its
    // starting value.
    frames.Step(5, 0.05);
    EXPECT_EQ(label->value(), -1);
    EXPECT_FALSE(Zemble::GUIRecorder::Find("pss is -1").empty());
    // 30 more frames bring the total to 1.75 s. The desktop reading is 0, which can be told apart
    // from the -1 of a label that has not measured yet.
    frames.Step(30, 0.05);
    EXPECT_EQ(label->value(), 0);
    EXPECT_FALSE(Zemble::GUIRecorder::Find("pss is 0").empty());
}

} // namespace devtest
