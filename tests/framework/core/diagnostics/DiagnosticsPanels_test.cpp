/*
 * Checks the diagnostics panels by stepping a controlled clock and GUI, then reading back what the
 * last frame drew. Text builders, colour choices and the frame-rate sampler are called directly,
 * while drawing code runs inside a Probe callback during frames.Step. Draw records describe the
 * frame just stepped, so a changed value shows only after another step, and a click has to be
 * aimed with a record whose layout still holds. Profiler support, its heap source and the skin
 * styles are static state and not members of the panels under test.
 */
#include <gtest/gtest.h>

#include "DiagnosticsFixture.h"
#include "framework/core/diagnostics/DiagnosticsDockers.h"
#include "framework/core/diagnostics/DiagnosticsFPSProfiler.h"
#include "framework/core/diagnostics/DiagnosticsGUI.h"
#include "framework/core/diagnostics/DiagnosticsGeneric.h"
#include "framework/core/diagnostics/DiagnosticsMemoryProfiler.h"
#include "framework/core/diagnostics/DiagnosticsSkin.h"
#include "framework/core/diagnostics/DiagnosticsSystem.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/gui/GUIRecorder.h"

using namespace Takrel;
using Zemble::GUILayout;
using Zemble::GUIRecorder;

namespace {

using Panels = DiagTest::Fixture;

// Hex digits as they stand after "<color=#" in the rich text. The colour getters return C strings,
// so the tests compare them by content with EXPECT_STREQ.
constexpr const char* kGreen = "47FF6EFF";
constexpr const char* kOrange = "FFAD1CFF";
constexpr const char* kRed = "FF4747FF";

// Starts dirty so that the first UpdateTexts builds it. The builds counter tells a text that was
// fetched again from one that was reused.
struct FakeDocker : IDiagnosticsDocker {
    DiagnosticsDockAnchor anchor = DiagnosticsDockAnchor::None;
    bool dirty = true;
    std::string text;
    int builds = 0;
    DiagnosticsDockAnchor DockAnchor() const override { return anchor; }
    bool DockDirty() const override { return dirty; }
    void SetDockDirty(bool d) override { dirty = d; }
    std::string GetDockText() override {
        ++builds;
        return text;
    }
};

// Copies the matching records in draw order, so indexes follow the layout and the result outlives
// the next frames.Step.
std::vector<Zemble::GUIDrawRecord> Styled(const std::string& style) {
    std::vector<Zemble::GUIDrawRecord> out;
    for (const auto& r : GUIRecorder::LastFrame())
        if (r.style == style) out.push_back(r);
    return out;
}

} // namespace

TEST_F(Panels, DeviceDockerAndGenericTabShowTheDeviceFacts) {
    DiagnosticsGeneric generic;
    EXPECT_EQ(generic.GetDockText(),
              "<size=12>CPU: Test CPU [8] cores\nGPU: Test GPU, API: GLES 3.2\nGPU SM: unknown\n"
              "RAM: 7800MB, VRAM: 2048 MB\nScreen: 1920x1080@60Hz, Window: 1280x720, DPI: 96.5\n</size>");
    // With all four parts off, the size tags still stand around nothing, so the text is not an
    // empty string.
    generic.dockDeviceCPU = generic.dockDeviceGPU = generic.dockDeviceMemory = generic.dockDeviceScreen = false;
    EXPECT_EQ(generic.GetDockText(), "<size=12></size>");
    // Levels match exactly and not by range: 45 lies between 41 and 50 yet reads "unknown", as
    // does 0.
    for (auto [level, text] : std::vector<std::pair<int, std::string>>{
             {20, "2.0"}, {30, "3.0"}, {40, "4.0"}, {41, "4.1"}, {50, "5.0"}, {45, "unknown"}, {0, "unknown"}})
        EXPECT_EQ(DiagnosticsGeneric::GetShaderModeText(level), text) << level;

    Zemble::Ref<DiagnosticsSystem> overlay = Zemble::GameObject::Create("Diagnostics")->AddComponent<DiagnosticsSystem>();
    overlay->showWorkbench = true;
    frames.Step();
    for (const char* label : {"CPU: Test CPU [8] cores", "GPU: Test GPU, API: GLES 3.2", "RAM: 7800MB, VRAM: 2048 MB",
                              "Screen: 1920x1080@60Hz, Window: 1280x720, DPI: 96.5", "Application version: 1.0",
                              "Zemble version: 2020.3.0", "Company: Takrel", "Product: Takrel", "Language: ChineseSimplified"})
        EXPECT_TRUE(GuiTest::Has("Label", label)) << label;
    // The default anchor None builds the text but shows it in no corner.
    EXPECT_FALSE(overlay->generic.DockDirty());
    // Docker texts begin with a size tag, so finding no such record shows that no corner label was
    // drawn.
    EXPECT_TRUE(GUIRecorder::Find("<size=").empty());
}

TEST_F(Panels, CornerTextsJoinInRegistrationOrderAndRebuildOnlyWhenDirty) {
    DiagnosticsDockers dockers;
    FakeDocker device, fps, memory;
    device.text = "<size=12>device\n</size>";
    fps.text = "<size=12>fps\n</size>";
    memory.text = "<size=12>memory\n</size>";
    // memory keeps the anchor None: the first update builds its text once, but adds it to no
    // corner.
    device.anchor = fps.anchor = DiagnosticsDockAnchor::TopRight;
    dockers.AddDocker(&device);
    dockers.AddDocker(&fps);
    dockers.AddDocker(&memory);
    dockers.UpdateTexts();
    EXPECT_EQ(dockers.textTR, device.text + fps.text);
    EXPECT_EQ(dockers.textTL + dockers.textBL + dockers.textBR, "");
    // A changed anchor waits for some docker to be dirty.
    memory.anchor = DiagnosticsDockAnchor::BottomLeft;
    // The first update cleared the dirty flags, so this call rebuilds nothing and leaves the
    // corners as they were.
    dockers.UpdateTexts();
    EXPECT_EQ(dockers.textBL, "");
    EXPECT_EQ(memory.builds, 1);
    // One dirty docker is enough to join the corners again, but only its own text is fetched:
    // device stays at one build and its earlier text is reused.
    memory.dirty = true;
    dockers.UpdateTexts();
    EXPECT_EQ(dockers.textBL, memory.text);
    EXPECT_EQ(device.builds, 1);

    Probe([&] { dockers.DrawTexts(); });
    frames.Step();
    // Both texts come out as one label over the whole screen. The alignment, not the rectangle,
    // puts it in its corner.
    Zemble::GUIDrawRecord tr = GuiTest::Only("Label", device.text + fps.text);
    EXPECT_EQ(tr.alignment, Zemble::TextAnchor::UpperRight);
    EXPECT_EQ(tr.rect, Zemble::Rect(0, 0, 1280, 720));
    EXPECT_EQ(GuiTest::Only("Label", memory.text).alignment, Zemble::TextAnchor::LowerLeft);
}

TEST_F(Panels, FrameRateSamplerOnTheSteppedClock) {
    DiagnosticsFPSProfiler fps;
    fps.Initialize();
    // Before any sample the minimum holds the largest int and the maximum the smallest, so the
    // first sample replaces both. A rate of 0 makes the frame time 1000 / 0, printed as Infinity.
    EXPECT_EQ(fps.GetDockText(), std::string("<size=12><color=#") + kRed + "><b>FPS: 0 [Infinityms] </b></color><color=#" + kRed +
                                     "><b>AVG: 0</b></color>\n<color=#" + kGreen + "><b>MIN: 2147483647</b></color> <color=#" + kRed +
                                     "><b>MAX: -2147483648</b></color>\n</size>");
    // The clock moves before Update reads it, so the sampler sees count * delta seconds pass.
    auto run = [&](int count, double delta) {
        for (int i = 0; i < count; ++i) {
            frames.Step(1, delta);
            fps.Update();
        }
    };
    // 63 / 64 of a second falls short of the one-second interval; the next frame reaches exactly
    // 1.0. Fractions that are powers of two add up without rounding, which keeps this boundary
    // exact.
    run(63, 1.0 / 64);
    EXPECT_TRUE(fps.sampleWindow.empty());
    run(1, 1.0 / 64);
    EXPECT_EQ(fps.sampleFPS, 64);
    EXPECT_STREQ(fps.GetFPSColor(fps.sampleFPS), kGreen);
    EXPECT_TRUE(fps.DockDirty());
    // 1000 / 64 = 15.625 ms, printed with five decimals.
    EXPECT_NE(fps.GetDockText().find("FPS: 64 [15.62500ms] "), std::string::npos);

    // Each run lasts one second and gives one sample, 16 and then 32. The average is (64 + 16 +
    // 32) / 3 = 37.33, cut to 37.
    run(16, 1.0 / 16);
    run(32, 1.0 / 32);
    EXPECT_EQ(fps.sampleWindow, (std::deque<int>{64, 16, 32}));
    EXPECT_EQ(fps.averageFPS, 37);
    EXPECT_EQ(fps.minFPS, 16);
    EXPECT_EQ(fps.maxFPS, 64);

    // One frame in two seconds is a rate of 0.5, which truncates to 0.
    run(1, 2.0);  // one frame of two seconds
    EXPECT_EQ(fps.sampleFPS, 0);
    EXPECT_STREQ(fps.GetFPSColor(0), kRed);

    // Initialize has to empty the window too: with the earlier samples left in it, the average
    // below would come out far above 1.
    fps.Initialize();
    run(1, 1.0);
    run(2, 0.5);
    EXPECT_EQ(fps.averageFPS, 1);  // samples 1 and 2 truncate to 1

    // Thresholds: above the warning value fine, above the critical value orange.
    for (auto [rate, color] : std::vector<std::pair<int, const char*>>{{51, kGreen}, {50, kOrange}, {21, kOrange}, {20, kRed}})
        EXPECT_STREQ(fps.GetFPSColor(rate), color) << rate;

    // A shorter window drops the oldest samples at the next interval.
    fps.sampleWindow = std::deque<int>(60, 30);
    // The window holds 60 samples and gains one more, so trimming has to go on until 10 are left;
    // dropping a single sample per interval would leave 60.
    fps.sampleWindowLength = 10;
    run(1, 1.0);
    EXPECT_EQ(fps.sampleWindow.size(), 10u);
}

TEST_F(Panels, FrameRateChartHasOneSlotPerWindowPlace) {
    DiagnosticsFPSProfiler fps;
    fps.Initialize();
    // Ten samples for a chart of 60 places. maxFPS is set by hand because pushing into the window
    // bypasses Update, and bar heights are scaled by it: 60 gives 100 pixels, 30 gives 30 / 60 *
    // 100 = 50.
    for (int s : {60, 30, 10, 60, 60, 60, 60, 60, 60, 60}) fps.sampleWindow.push_back(s);
    fps.maxFPS = 60;
    Probe([&] {
        GUILayout::BeginArea(Zemble::Rect(0, 0, 1000, 700));
        fps.DrawTab();
        GUILayout::EndArea();
    });
    frames.Step();
    auto pillars = Styled("ChartPillar");
    ASSERT_EQ(pillars.size(), 60u);
    EXPECT_FLOAT_EQ(pillars[0].rect.height, 100.0f);
    EXPECT_FLOAT_EQ(pillars[1].rect.height, 50.0f);
    // Tints follow the same limits as the text colours: 60 is above 50, 30 lies between 20 and 50,
    // and 10 is below 20.
    EXPECT_EQ(pillars[0].tint, Zemble::Color::green);
    EXPECT_EQ(pillars[1].tint, Zemble::Color::yellow);
    EXPECT_EQ(pillars[2].tint, Zemble::Color::red);
    EXPECT_FLOAT_EQ(pillars[0].rect.yMax(), pillars[2].rect.yMax());  // bars rise from a common bottom
    // Places without a sample still get a bar, of zero height, so the row keeps its 60 slots.
    for (size_t i = 10; i < 60; ++i) EXPECT_FLOAT_EQ(pillars[i].rect.height, 0.0f);
    // The tint is restored after the chart row, before the summary line.
    EXPECT_EQ(GUIRecorder::Find("><b>FPS: 0 [").at(0).tint, Zemble::Color::white);
}

TEST_F(Panels, MemoryColoursIndicatorsAndDocker) {
    DiagnosticsMemoryProfiler memory;
    // Both limits are inclusive: 0.6 is already orange and 0.85 already red.
    for (auto [ratio, color] : std::vector<std::pair<float, const char*>>{
             {0.599f, kGreen}, {0.6f, kOrange}, {0.849f, kOrange}, {0.85f, kRed}, {1.0f, kRed}})
        EXPECT_STREQ(memory.GetMemoryColor(ratio), color) << ratio;
    // The warning limit is tested first. 0.89 exceeds the critical 0.85 but not the raised warning
    // limit, so it stays green, and orange can no longer occur.
    memory.warningMemoryPercent = 0.9f;  // above the critical value
    EXPECT_STREQ(memory.GetMemoryColor(0.89f), kGreen);
    EXPECT_STREQ(memory.GetMemoryColor(0.9f), kRed);
    memory.warningMemoryPercent = 0.6f;

    Probe([&] {
        GUILayout::BeginArea(Zemble::Rect(0, 0, 600, 400));
        // 1048576 of 2097152 bytes is a ratio of 0.5, which gives a half-length bar of 100 pixels
        // and, being below 0.6, green labels.
        memory.DrawMemoryIndicator("Half", 1048576, 2097152);
        // One byte short of a megabyte: whole-number division shows 0 MB used.
        memory.DrawMemoryIndicator("Bytes", 1048575, 4194304);
        GUILayout::EndArea();
    });
    frames.Step();
    auto bars = Styled("Progress");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0].rect.width, 100.0f);
    Zemble::GUIDrawRecord used = GuiTest::Only("Label", std::string("<color=#") + kGreen + ">Used: <b>1</b>MB</color>");
    Zemble::GUIDrawRecord total = GuiTest::Only("Label", std::string("<color=#") + kGreen + ">Total: <b>2</b>MB</color>");
    EXPECT_FLOAT_EQ(used.rect.x - total.rect.x, 100.0f);
    EXPECT_TRUE(GuiTest::Has("Label", std::string("<color=#") + kGreen + ">Used: <b>0</b>MB</color>"));

    memory.dockVornMemory = memory.dockTotalMemory = false;
    Zemble::Profiler::SetSupported(true);
    EXPECT_EQ(memory.GetDockText(), "<size=12></size>");
    memory.dockVornMemory = true;
    // Used and total both read 3 MB, yet the line is green, while GetMemoryColor gives red for
    // 1.0. The docker's colour therefore does not come from the ratio of the two printed figures.
    Zemble::Profiler::SetScriptHeapSource({[] { return int64_t(3 * 1048576); }, nullptr});
    EXPECT_EQ(memory.GetDockText(), std::string("<size=12><color=#") + kGreen + "><b>Vorn: 3 / 3MB</b></color>\n</size>");
    // Without the profiler the message replaces the memory lines even though dockVornMemory is on,
    // and no line break precedes the closing tag.
    Zemble::Profiler::SetSupported(false);
    EXPECT_EQ(memory.GetDockText(), std::string("<size=12><color=#") + kRed +
                                        "><b>The zemble profiler is disabled, can not show memory information.</b></color></size>");
    Zemble::Profiler::SetSupported(true);
}

TEST_F(Panels, MemoryTabWithoutTheProfilerShowsTheMessageSlidersAndButtons) {
    DiagnosticsMemoryProfiler memory;
    Zemble::Profiler::SetSupported(false);
    // The probe stays in place, so each step below draws the tab again with the profiler state of
    // that moment.
    Probe([&] {
        GUILayout::BeginArea(Zemble::Rect(0, 0, 800, 600));
        memory.DrawTab();
        GUILayout::EndArea();
    });
    frames.Step();
    EXPECT_TRUE(Styled("Progress").empty());
    EXPECT_EQ(GUIRecorder::Find("The zemble profiler is disabled").size(), 1u);
    EXPECT_EQ(Styled("BenchSlider").size(), 3u);  // the two thresholds and the docker's font size
    Zemble::Profiler::SetSupported(true);
    int collections = 0;
    Zemble::Profiler::SetScriptHeapSource({[] { return int64_t(0); }, [&] { ++collections; }});
    frames.Step();  // the indicators are back and the buttons have moved
    GuiTest::QueueClick(GuiTest::Only("Button", "Collect GC"));
    frames.Step();
    EXPECT_EQ(collections, 1);
    // The count stays at 1: this button does not call the script heap's collector, and the earlier
    // click is not replayed.
    GuiTest::QueueClick(GuiTest::Only("Button", "Unload Unused Assets"));
    frames.Step();
    EXPECT_EQ(collections, 1);
}

TEST_F(Panels, ControlsReturnTheirNewValuesOnTheSameEvent) {
    bool state = true;
    float value = 0.123f;
    int anchor = 0;
    float progress = 0;
    // Captured by reference, so each control's result becomes its argument in the next frame, and
    // values assigned between steps are picked up.
    Probe([&] {
        GUILayout::BeginArea(Zemble::Rect(0, 0, 800, 600));
        state = DiagnosticsGUI::Toggle(state, "Switch");
        value = DiagnosticsGUI::SliderLabel(value, "Level", 0, 1);
        anchor = DiagnosticsGUI::Anchor(anchor, "Corner");
        DiagnosticsGUI::Progress(progress, 200, 15);
        GUILayout::Button("Styled", DiagnosticsSkin::BenchButton());
        GUILayout::EndArea();
    });
    frames.Step();
    EXPECT_TRUE(GuiTest::Only("ToolbarButton", "ON").on);
    // The label shows two decimals, but the value itself passes through unchanged; writing the
    // shown figure back would turn 0.123 into 0.12.
    EXPECT_TRUE(GuiTest::Has("Label", "0.12"));
    EXPECT_FLOAT_EQ(value, 0.123f);
    auto icons = Styled("AnchorToolbar");
    // One icon for None and one for each of the four corners.
    ASSERT_EQ(icons.size(), 5u);
    EXPECT_TRUE(icons[0].on);  // None: the clear first icon
    EXPECT_EQ(icons[0].image.get(), DiagnosticsGUI::AnchorTab()[0].image.get());
    EXPECT_FLOAT_EQ(Styled("Progress")[0].rect.width, 0.0f);
    EXPECT_FLOAT_EQ(Styled("ProgressBackground")[0].rect.width, 200.0f);

    // Both clicks go into a single step, so each control must report its change in the frame that
    // handles the event. The record icons[1] is still good because the layout has not changed.
    GuiTest::QueueClick(GuiTest::Only("ToolbarButton", "OFF"));
    GuiTest::QueueClick(icons[1]);
    frames.Step();
    EXPECT_FALSE(state);
    EXPECT_EQ(anchor, 1);

    // A style replaced through its setter is used by every later draw; a full bar fills.
    Zemble::GUIStyle replaced = DiagnosticsSkin::BenchButton();
    // This is a copy, so renaming it has no effect on drawing until the setter installs it.
    replaced.name = "ReplacedButton";
    DiagnosticsSkin::SetBenchButton(replaced);
    progress = 200;
    frames.Step();
    EXPECT_EQ(GuiTest::Only("Button", "Styled").style, "ReplacedButton");
    EXPECT_FLOAT_EQ(Styled("Progress")[0].rect.width, 200.0f);
}
