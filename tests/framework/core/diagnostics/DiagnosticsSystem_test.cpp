/*
 * Runs a whole DiagnosticsSystem on a stepped clock with queued touches, mouse buttons and keys,
 * and checks when the bench opens, where things are drawn and what is saved. Input waits in a
 * queue until the next frames.Step, so the order is queue, step, then look at flags and draw
 * records. Taps are judged by unscaled time, with the run kept in the hotspot's click counter and
 * click time. The release test builds its own fixture, because the kind of build has to be set
 * before the component is added.
 */
#include <gtest/gtest.h>

#include "DiagnosticsFixture.h"
#include "framework/core/diagnostics/DiagnosticsSystem.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/input/Input.h"

using namespace Takrel;
using Zemble::GUIRecorder;
using Zemble::Input;
using Zemble::Rect;
using Zemble::Vector2;

namespace {

struct Overlay : DiagTest::Fixture {
    Zemble::Ref<DiagnosticsSystem> overlay;
    void SetUp() override {
        Fixture::SetUp();
        overlay = Zemble::GameObject::Create("Diagnostics")->AddComponent<DiagnosticsSystem>();
        // One spot over the top-left 128 x 128 pixels of a 1280 x 720 screen.
        overlay->hotspot.hotSpots = {Rect(0, 0, 0.1f, 0.1f)};
        overlay->hotspot.hotKeys = {Zemble::KeyCode::F12};
        frames.Step(1, 10.0);  // unscaled time 10 s
    }
    double now() const { return Zemble::Time::unscaledTimeAsDouble(); }
    // A touch ending on the spot in the frame that ends at time t.
    void TapAt(double t) {
        // The point is measured from the top-left corner, like the spot; ToInput turns it into an
        // input position.
        Input::QueueTouch({0, GuiTest::ToInput(Vector2(20, 20)), Zemble::TouchPhase::Ended});
        // The step is worked out from the absolute time, so the tap lands on t however the earlier
        // frames were cut. t must not lie before now().
        frames.Step(1, t - now());
    }
    // Searches the last frame for the bench's title, so it tells what was drawn and not merely
    // what showWorkbench says.
    bool BenchDrawn() const { return !GUIRecorder::Find("Diagnostics Bench").empty(); }
};

} // namespace

TEST_F(Overlay, ThreeQuickTapsOnAHotSpotOpenTheBench) {
    // The limit applies to the gap between neighbouring taps, not to the whole run: 0.0, 0.4, 0.8
    // opens although it spans 0.8 s. In the second case the tap at 1.0 comes 0.6 s after the last
    // and counts as the first of a new run. In the third, 1.3 and 1.6 complete that run, so index
    // 4 opens the bench.
    struct Case {
        const char* name;
        std::vector<double> taps;
        int opensAt;  // index of the tap that opens it, -1 for none
    } cases[] = {
        {"each within half a second", {0.0, 0.4, 0.8}, 2},
        {"a gap of half a second starts a new run", {0.0, 0.4, 1.0}, -1},
        {"the new run opens after two more quick taps", {0.0, 0.4, 1.0, 1.3, 1.6}, 4},
    };
    for (const Case& c : cases) {
        // The cases share one overlay, so flag and counter are reset, and the five-second pause
        // keeps a case's last tap out of the next run.
        overlay->showWorkbench = false;
        overlay->hotspot.hotSpotClickCounter = 0;
        double start = now() + 5.0;
        frames.Step(1, 5.0);
        int opened = -1;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            TapAt(start + c.taps[i]);
            // Keeps the first tap after which the bench is open; later taps leave the index alone.
            if (overlay->showWorkbench && opened < 0) opened = int(i);
        }
        EXPECT_EQ(opened, c.opensAt) << c.name;
        EXPECT_EQ(BenchDrawn(), c.opensAt >= 0) << c.name;
    }
}

TEST_F(Overlay, AfterClosingARunThatOpenedItOneQuickTapReopens) {
    double start = now() + 5.0;
    frames.Step(1, 5.0);
    TapAt(start);
    TapAt(start + 0.3);
    TapAt(start + 0.6);
    ASSERT_TRUE(overlay->showWorkbench);
    // The tap that opens the bench is not stored: the counter stays at 2 and the time at that of
    // the second tap.
    EXPECT_EQ(overlay->hotspot.hotSpotClickCounter, 2);
    EXPECT_FLOAT_EQ(overlay->hotspot.hotSpotClickTime, float(start + 0.3));
    // Close with the bench's close button (the button showing the cross texture).
    Zemble::GUIDrawRecord close;
    for (const auto& r : GUIRecorder::LastFrame())
        if (r.control == "Button" && r.style == "CloseButton") close = r;
    GuiTest::QueueClick(close);
    // The short step puts the clock at start + 0.65, which leaves room for the tap at 0.75. That
    // one comes 0.75 - 0.3 = 0.45 s after the stored tap, under the limit, and so completes the
    // run of three.
    frames.Step(1, 0.05);
    ASSERT_FALSE(overlay->showWorkbench);
    ASSERT_FALSE(BenchDrawn());
    TapAt(start + 0.75);  // within half a second of the stored second tap
    EXPECT_TRUE(overlay->showWorkbench);
}

TEST_F(Overlay, SeveralTouchesInOneFrameCountAsOneTapAndClicksCountToo) {
    double start = now() + 5.0;
    frames.Step(1, 5.0);
    // Two frames 0.2 s apart, each with three touches ending on the spot. Counted by finger, the
    // first frame alone would open the bench.
    for (int tap = 0; tap < 2; ++tap) {
        for (int finger = 0; finger < 3; ++finger)
            Input::QueueTouch({finger, GuiTest::ToInput(Vector2(10.0f + float(finger), 30)), Zemble::TouchPhase::Ended});
        frames.Step(1, start + 0.2 * tap - now());
    }
    EXPECT_FALSE(overlay->showWorkbench);  // two taps, however many fingers
    // A left-button release on the spot is the third tap; one outside would not be.
    Input::QueueMouseMove(GuiTest::ToInput(Vector2(500, 500)));
    // The release at (500, 500) is off the spot, so it neither counts nor breaks the run: the
    // click that follows comes 0.2 s after the second tap.
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    frames.Step(1, 0.1);
    EXPECT_FALSE(overlay->showWorkbench);
    // This point is on the spot only because the spot's size is taken from the longer screen edge,
    // 0.1 * 1280 = 128. A tenth of the height would be 72, and the click would miss.
    Input::QueueMouseMove(GuiTest::ToInput(Vector2(100, 100)));
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    frames.Step(1, 0.1);
    EXPECT_TRUE(overlay->showWorkbench);
}

TEST_F(Overlay, AHotKeyOpensTheBenchOnTheFrameItGoesDown) {
    Input::QueueKeyDown(Zemble::KeyCode::F12);
    frames.Step();
    EXPECT_TRUE(overlay->showWorkbench);
    EXPECT_TRUE(BenchDrawn());
    // The tab bar in registration order, "Generic" selected.
    std::vector<std::string> tabs;
    // A star marks the selected tab, so one comparison covers both order and selection.
    for (const auto& r : GUIRecorder::OfControl("ToolbarButton"))
        if (r.style == "BenchTabbar") tabs.push_back(r.text + (r.on ? "*" : ""));
    EXPECT_EQ(tabs, (std::vector<std::string>{"Generic*", "FPS", "Memory", "Log"}));
}

TEST_F(Overlay, BenchScalesToTheReferenceSizeWhileTipsAndDockersDoNot) {
    // The panel keeps a margin of 50 layout units on each side, and the two axes scale separately.
    // For 2560 x 1440 the scale is 2560 / 1280 = 2 and 1440 / 768 = 1.875, so x = 100, y = 93.75,
    // the width is 2560 - 200 = 2360 and the height 1440 - 187.5 = 1252.5.
    struct Case {
        int width, height;
        Rect panel;
    } cases[] = {
        {2560, 1440, Rect(100, 93.75f, 2360, 1252.5f)},       // scale (2, 1.875), 1280 x 768 layout
        {1080, 2400, Rect(70.3125f, 93.75f, 939.375f, 2212.5f)},  // scale (1.40625, 1.875), 768 x 1280 layout
        {1000, 1000, Rect(39.0625f, 65.104164f, 921.875f, 869.79163f)},  // square counts as wide
    };
    overlay->showWorkbench = true;
    overlay->generic.dockAnchor = DiagnosticsDockAnchor::BottomRight;
    // A new anchor alone does not rebuild the corner texts, so the docker is marked dirty for the
    // next frame.
    overlay->generic.SetDockDirty(true);
    for (const Case& c : cases) {
        Zemble::Screen::SetResolution(c.width, c.height);
        frames.Step();
        Zemble::GUIDrawRecord panel;
        for (const auto& r : GUIRecorder::LastFrame())
            if (r.style == "BenchPanel") panel = r;
        EXPECT_NEAR(panel.rect.x, c.panel.x, 0.01) << c.width;
        EXPECT_NEAR(panel.rect.y, c.panel.y, 0.01) << c.width;
        EXPECT_NEAR(panel.rect.width, c.panel.width, 0.01) << c.width;
        EXPECT_NEAR(panel.rect.height, c.panel.height, 0.01) << c.width;
        // Tips and the corner text are drawn in plain screen pixels.
        auto tips = GUIRecorder::OfControl("Texture");
        ASSERT_EQ(tips.size(), 1u);
        // Both sides of the spot are a tenth of the longer edge, 256, 240 and 100 pixels here, so
        // it stays square in landscape and portrait.
        float side = float(std::max(c.width, c.height)) * 0.1f;
        EXPECT_EQ(tips[0].rect, Rect(0, 0, side, side));
        auto docker = GUIRecorder::Find("<size=12>CPU: Test CPU");
        ASSERT_EQ(docker.size(), 1u);
        EXPECT_EQ(docker[0].rect, Rect(0, 0, float(c.width), float(c.height)));
    }
}

TEST_F(Overlay, ErrorsFlashTheSpotsRedUntilAnOpenBenchAcknowledgesThem) {
    frames.Step();
    auto tip = [] {
        auto tips = GUIRecorder::OfControl("Texture");
        return tips.empty() ? Zemble::Color() : tips[0].tint;
    };
    EXPECT_EQ(tip().r, 1.0f);
    EXPECT_EQ(tip().g, 1.0f);  // white click tips
    // The error reaches the overlay through the engine's log, without a call on the overlay
    // itself.
    Zemble::Debug::LogError("boom");
    frames.Step();
    EXPECT_TRUE(overlay->log.HasError());
    EXPECT_EQ(tip().g, 0.0f);  // red error tips
    // Scaled time t where sin(4t) - 0.5 peaks: the tint's alpha reaches 0.3.
    overlay->generic.errorTips = false;
    frames.Step();
    EXPECT_EQ(tip().g, 1.0f);  // error tips off: back to white
    overlay->generic.hotspotTips = false;
    frames.Step();
    EXPECT_TRUE(GUIRecorder::OfControl("Texture").empty());
    overlay->generic.errorTips = true;
    // Opening the bench is enough to clear the error; no click in the log tab is needed.
    overlay->showWorkbench = true;
    frames.Step();
    EXPECT_FALSE(overlay->log.HasError());
}

TEST(OverlayRelease, ANonDevelopmentBuildRemovesTheOverlayUnlessConfiguredOtherwise) {
    // TestBody is pure virtual in the test base class, so an empty override lets the fixture be
    // used as a local object. The framework does not drive it, hence the SetUp and TearDown calls
    // by hand.
    struct Probe : DiagTest::Fixture {
        void TestBody() override {}
    } fixture;
    fixture.SetUp();
    Zemble::Debug::SetDebugBuild(false);
    Zemble::Ref<Zemble::GameObject> released = Zemble::GameObject::Create("Released");
    auto* gone = released->AddComponent<DiagnosticsSystem>();
    EXPECT_EQ(DiagnosticsSystem::Instance(), nullptr);
    Zemble::Debug::LogError("not captured");
    // Read before the step, because the step destroys the object and the raw pointer must not be
    // used after that. The Ref turns false instead.
    EXPECT_TRUE(gone->log.logsList().empty());
    fixture.frames.Step();
    EXPECT_FALSE(released);

    // With destroyOnRelease cleared before it wakes, it works as in a development build.
    auto* host = Zemble::GameObject::Create("Kept");
    // On an inactive object the component does not wake yet, which leaves time to clear
    // destroyOnRelease.
    host->SetActive(false);
    auto* kept = host->AddComponent<DiagnosticsSystem>();
    kept->destroyOnRelease = false;
    host->SetActive(true);
    EXPECT_EQ(DiagnosticsSystem::Instance(), kept);
    Zemble::Debug::LogWarning("captured");
    EXPECT_EQ(kept->log.logsList().size(), 1u);
    fixture.frames.Step();
    EXPECT_TRUE(Zemble::Ref<Zemble::GameObject>(host));
    fixture.TearDown();
}

TEST_F(Overlay, ConfigurationIsStoredWithTheSceneObjectAndReadBack) {
    overlay->generic.dockAnchor = DiagnosticsDockAnchor::BottomRight;
    overlay->fpsProfiler.sampleWindowLength = 30;
    overlay->memoryProfiler.criticalMemoryPercent = 0.9f;
    overlay->log.filter = "net";
    overlay->destroyOnRelease = false;
    Zemble::SerializeContext context;
    nlohmann::json stored = DiagnosticsSystem::StaticType().WriteFields(*overlay, context);
    // Key codes are stored as plain integers, so renumbering KeyCode would change what saved
    // scenes mean.
    EXPECT_EQ(stored["hotspot"]["hotKeys"], nlohmann::json::array({int(Zemble::KeyCode::F12)}));

    auto* host = Zemble::GameObject::Create("Loaded");
    // Inactive, so that the stored fields are in place before the component wakes.
    host->SetActive(false);
    auto* loaded = host->AddComponent<DiagnosticsSystem>();
    DiagnosticsSystem::StaticType().ReadFields(*loaded, stored, context);
    EXPECT_EQ(loaded->hotspot.hotSpots, overlay->hotspot.hotSpots);
    EXPECT_EQ(loaded->hotspot.hotKeys, overlay->hotspot.hotKeys);
    EXPECT_EQ(loaded->generic.dockAnchor, DiagnosticsDockAnchor::BottomRight);
    EXPECT_EQ(loaded->fpsProfiler.sampleWindowLength, 30);
    EXPECT_FLOAT_EQ(loaded->memoryProfiler.criticalMemoryPercent, 0.9f);
    EXPECT_EQ(loaded->log.filter, "net");
    EXPECT_FALSE(loaded->destroyOnRelease);
    // The stored filter takes effect only at the first change in the toolbar.
    host->SetActive(true);
    EXPECT_FALSE(loaded->log.filtered());
}

TEST_F(Overlay, MovingTheFontSizeSliderWithinAWholeNumberKeepsTheDockerText) {
    overlay->showWorkbench = true;
    overlay->generic.dockAnchor = DiagnosticsDockAnchor::TopLeft;
    overlay->generic.SetDockDirty(true);
    frames.Step();
    // A rebuilt docker text would show the new processor name.
    Zemble::DeviceFacts facts = DiagTest::FixedFacts();
    facts.processorType = "Changed CPU";
    // The facts change after the first text was built, so the processor name works as a marker:
    // the old name means a reused text, the new one a rebuilt text.
    Zemble::SystemInfo::SetFacts(facts);
    // The Generic tab's "Dock Font Size" slider runs 5..25; find its track.
    Zemble::GUIDrawRecord track;
    for (const auto& r : GUIRecorder::LastFrame())
        if (r.style == "BenchSlider") track = r;  // the last slider of the tab is the docker's
    ASSERT_GT(track.rect.width, 0.0f);
    auto positionOf = [&](float value) {
        // The thumb is 10 GUI units wide; the ratio of the two widths turns that into screen
        // pixels. Its centre travels the track less one thumb, so 12.9 lies (12.9 - 5) / 20 =
        // 0.395 of the way along.
        float thumb = 10.0f * track.rect.width / track.guiRect.width;
        return Vector2(track.rect.x + thumb / 2 + (value - 5) / 20 * (track.rect.width - thumb), track.rect.center().y);
    };
    GuiTest::QueueClick(positionOf(12.9f));
    frames.Step();
    // 12.9 is cut to 12, the size already in use, so nothing marks the docker dirty.
    EXPECT_EQ(overlay->generic.dockFontSize, 12);
    EXPECT_EQ(overlay->dockers.textTL.rfind("<size=12>CPU: Test CPU", 0), 0u);
    GuiTest::QueueClick(positionOf(20.5f));
    frames.Step();
    // 20.5 is cut to 20, a real change, so the text is built again with the new size and name.
    EXPECT_EQ(overlay->generic.dockFontSize, 20);
    EXPECT_EQ(overlay->dockers.textTL.rfind("<size=20>CPU: Changed CPU", 0), 0u);
}
