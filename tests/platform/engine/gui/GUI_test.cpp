/*
 * Draws immediate-mode controls through a component's OnGUI and checks the records they leave
 * behind, the values they return and the pixels they produce. In the fixture tests a closure is
 * put in probe->draw, a frame is stepped, and Only finds a recorded control by kind and text.
 * Input is queued and takes effect in the next Step, so a test that clicks a control steps once
 * beforehand to have its rectangle recorded. The closures capture locals of the test by reference,
 * so frames may be stepped only while those locals are alive.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/gui/GUILayout.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/gui/GUIRasterizer.h"
#include "platform/engine/gui/GUIText.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "support/GuiInput.h"

using namespace Zemble;
using GuiTest::Only;

namespace {

// Lets each test supply its own GUI code without a component class of its own: OnGUI forwards to
// whatever closure is currently in draw.
class GuiProbe : public ScriptBehaviour {
    ZEMBLE_COMPONENT(GuiProbe, ScriptBehaviour)
public:
    std::function<void()> draw;

protected:
    void OnGUI() override {
        // A frame may be stepped before a closure is set, and calling an empty std::function
        // throws.
        if (draw) draw();
    }
};

} // namespace

ZEMBLE_REGISTER_COMPONENT(GuiProbe)

namespace {

// Gives each test a stepper, the GUI pass and one probe object. Screen is shared static state, so
// it is reset both before and after; otherwise the resolution set by the window test would carry
// over into later tests.
struct GuiFixture : ::testing::Test {
    FrameStepper frames;
    GuiProbe* probe = nullptr;
    void SetUp() override {
        Screen::Reset();
        GUIPass::Install();
        probe = GameObject::Create("Gui")->AddComponent<GuiProbe>();
    }
    void TearDown() override { Screen::Reset(); }
};

} // namespace

TEST_F(GuiFixture, LayoutStacksVerticallyAndSharesRowsAmongStretchingControls) {
    GUIStyle plain("plain");
    plain.fontSize = 8;  // 6 px per character, 10 px per line
    // Switched off so that a label is as wide as its text and the expected widths can be counted
    // from the characters.
    plain.stretchWidth = false;
    GUIStyle wide = plain;
    wide.name = "wide";
    wide.stretchWidth = true;
    GUIStyle panel("panel");
    // Leaves 280 of the area's 300 px for content, starting at (110, 55).
    panel.padding = RectOffset(10, 10, 5, 5);
    probe->draw = [&] {
        GUILayout::BeginArea(Rect(100, 50, 300, 200), panel);
        GUILayout::Label("abc", plain);
        GUILayout::Space(20);
        GUILayout::BeginHorizontal();
        GUILayout::Label("left", plain, {GUILayout::Width(80)});
        GUILayout::Label("rest", wide);
        GUILayout::Label("x", plain);
        GUILayout::EndHorizontal();
        GUILayout::FlexibleSpace();
        GUILayout::Label("bottom", plain, {GUILayout::Height(30)});
        GUILayout::EndArea();
    };
    frames.Step();
    EXPECT_EQ(Only("Group", "").rect, Rect(100, 50, 300, 200));
    // Three characters of 6 px make 18, and one line is 10 high.
    EXPECT_EQ(Only("Label", "abc").rect, Rect(110, 55, 18, 10));
    // Row below the 20 px space: fixed 80, stretching one takes what is left of 280, then "x".
    EXPECT_EQ(Only("Label", "left").rect, Rect(110, 85, 80, 10));
    // 280 - 80 - 6 leaves 194 for the stretching label, from x = 190 to 384. The row's y is 55 +
    // 10 for the first label + 20 of space.
    EXPECT_EQ(Only("Label", "rest").rect, Rect(190, 85, 194, 10));
    EXPECT_EQ(Only("Label", "x").rect, Rect(384, 85, 6, 10));
    // The flexible space pushes the last label to the bottom of the padded area.
    EXPECT_EQ(Only("Label", "bottom").rect, Rect(110, 215, 36, 30));
}

TEST_F(GuiFixture, AGroupStretchesOnAnAxisWhereOneOfItsEntriesStretchesUnlessItsOptionsSayNot) {
    GUIStyle plain("plain");
    plain.fontSize = 8;  // 6 px per character, 10 px per line
    plain.stretchWidth = false;
    // In a column, a stretching group takes the area's 200 less the 10 of the label after it,
    // which puts that label at 190; otherwise it follows the 10 high "in". In a row, "after" is 30
    // wide and lands at 300 - 30 = 270, or directly after the 12 px of "in".
    struct Case {
        bool across;        // the group is a row in a row (widths), else a column in the area (heights)
        bool flexibleSpace; // the group holds a stretching entry
        bool expandOff;     // the group's options say it does not stretch
        float afterAt;      // where the label after the group starts on that axis
    } cases[] = {
        {false, true, false, 190}, {false, false, false, 10}, {false, true, true, 10},
        {true, true, false, 270},  {true, false, false, 12},  {true, true, true, 12},
    };
    for (const Case& c : cases) {
        probe->draw = [&] {
            GUILayout::BeginArea(Rect(0, 0, 300, 200));
            // The group under test needs an outer row, so that its width decides where the next
            // label starts.
            if (c.across) GUILayout::BeginHorizontal();
            GUILayoutOptions options;
            // The option concerns the axis being tested: width in a row, height in a column.
            if (c.expandOff) options.push_back(c.across ? GUILayout::ExpandWidth(false) : GUILayout::ExpandHeight(false));
            if (c.across) {
                GUILayout::BeginHorizontal(options);
            } else {
                GUILayout::BeginVertical(options);
            }
            GUILayout::Label("in", plain);
            if (c.flexibleSpace) GUILayout::FlexibleSpace();
            if (c.across) {
                GUILayout::EndHorizontal();
            } else {
                GUILayout::EndVertical();
            }
            GUILayout::Label("after", plain);
            if (c.across) GUILayout::EndHorizontal();
            GUILayout::EndArea();
        };
        frames.Step();
        Rect after = Only("Label", "after").rect;
        EXPECT_EQ(c.across ? after.x : after.y, c.afterAt)
            << (c.across ? "row" : "column") << " space " << c.flexibleSpace << " expand off " << c.expandOff;
    }
}

TEST_F(GuiFixture, ButtonsTogglesAndToolbarsAnswerClicksOnTheSameFrame) {
    bool on = false;
    int tab = 0;
    int pressed = 0;
    probe->draw = [&] {
        if (GUI::Button(Rect(10, 10, 100, 30), "Press")) ++pressed;
        on = GUI::Toggle(Rect(10, 50, 100, 30), on, "Switch");
        tab = GUI::Toolbar(Rect(10, 90, 300, 30), tab, {GUIContent("A"), GUIContent("B"), GUIContent("C")});
    };
    frames.Step();
    EXPECT_EQ(Only("ToolbarButton", "A").state, "onNormal");
    EXPECT_EQ(Only("ToolbarButton", "B").state, "normal");

    // The three clicks are queued together and handled in one frame, each reaching its own
    // control.
    GuiTest::QueueClick(Only("Button", "Press"));
    GuiTest::QueueClick(Only("Toggle", "Switch"));
    GuiTest::QueueClick(Only("ToolbarButton", "C"));
    frames.Step();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(on);
    EXPECT_EQ(tab, 2);
    // The record already shows the new value, so the control was drawn again after the click was
    // handled, within the same frame.
    EXPECT_TRUE(Only("Toggle", "Switch").on);
    EXPECT_EQ(Only("ToolbarButton", "C").state, "onHover");  // the mouse rests on it

    // A press that is released outside the button does not count.
    Input::QueueMouseMove(GuiTest::ToInput(Only("Button", "Press").rect.center()));
    // Pressed over the button and released far away at (600, 600). A click needs both ends on the
    // control, so the count stays at 1.
    Input::QueueMouseButton(0, true);
    Input::QueueMouseMove(GuiTest::ToInput(Vector2(600, 600)));
    Input::QueueMouseButton(0, false);
    frames.Step();
    EXPECT_EQ(pressed, 1);
}

TEST_F(GuiFixture, SlidersFollowTheMouseAndTextFieldsTakeTypedCharacters) {
    float value = 0.5f;
    std::string text = "ab";
    bool changed = false;
    probe->draw = [&] {
        value = GUI::HorizontalSlider(Rect(0, 0, 110, 12), value, 0.0f, 1.0f);
        text = GUI::TextField(Rect(0, 40, 200, 20), text);
        // Accumulated with ||, so a change seen at any moment of the frame is not lost when a
        // later OnGUI call reports none.
        changed = changed || GUI::changed();
    };
    frames.Step();
    EXPECT_FALSE(changed);
    // The thumb is 10 wide and can travel 110 - 10 = 100 px, so a value of 0.5 puts its left edge
    // at 50.
    EXPECT_EQ(Only("SliderThumb", "").rect, Rect(50, 0, 10, 12));

    // Thumb 10 wide on a 100 px track: the mouse at x = 30 puts its centre there.
    GuiTest::QueueClick(Vector2(30, 6));
    frames.Step();
    // With the thumb's centre at 30 its left edge is at 25, and 25 / 100 gives 0.25.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(changed);

    // The click gives the field the focus, and the keys queued behind it arrive in the same frame,
    // so the order in the queue matters.
    GuiTest::QueueClick(Only("TextField", "ab"));
    Input::QueueKeyPress(KeyCode::C, U'c');
    // A character with no key code of its own, which takes two bytes in UTF-8. The Backspace after
    // it must remove both, or a stray byte would stay between "abc" and "d".
    Input::QueueKeyPress(KeyCode::None, U'\u00e9');
    Input::QueueKeyPress(KeyCode::Backspace);
    Input::QueueKeyPress(KeyCode::D, U'd');
    frames.Step();
    EXPECT_EQ(text, "abcd");
    // Keys go nowhere once a click elsewhere took the focus away.
    GuiTest::QueueClick(Vector2(600, 600));
    Input::QueueKeyPress(KeyCode::E, U'e');
    frames.Step();
    EXPECT_EQ(text, "abcd");
}

TEST_F(GuiFixture, MatrixScalesRecordsAndClicksAndTintsAreRecorded) {
    int pressed = 0;
    probe->draw = [&] {
        GUI::SetMatrix(Matrix4x4::Scale(Vector3(2, 1.5f, 1)));
        GUI::SetColor(Color(1, 0, 0, 0.5f));
        if (GUI::Button(Rect(10, 10, 50, 20), "Scaled")) ++pressed;
        GUI::SetColor(Color::white);
    };
    frames.Step();
    GUIDrawRecord button = Only("Button", "Scaled");
    // The recorded rect is in screen units, after the matrix: 10 * 2, 10 * 1.5, 50 * 2 and 20 *
    // 1.5. The guiRect keeps the units the caller passed.
    EXPECT_EQ(button.rect, Rect(20, 15, 100, 30));
    EXPECT_EQ(button.guiRect, Rect(10, 10, 50, 20));
    EXPECT_EQ(button.tint, Color(1, 0, 0, 0.5f));
    // Taken back through the matrix the point is (55, 26.7), which lies within x 10 to 60 and y 10
    // to 30.
    GuiTest::QueueClick(Vector2(110, 40));  // inside on screen, outside in GUI units unscaled
    frames.Step();
    EXPECT_EQ(pressed, 1);
}

TEST_F(GuiFixture, ScrollViewsClipTheirContentAndScrollByTheWheel) {
    Vector2 scroll;
    GUIStyle line("line");
    line.fontSize = 8;
    // Overrides the natural line height of 10, so ten rows make 200 px of content.
    line.fixedHeight = 20;
    probe->draw = [&] {
        GUILayout::BeginArea(Rect(0, 0, 200, 100));
        // The view keeps no offset for the caller: the position goes in and the new one comes
        // back, so it has to be stored between frames.
        scroll = GUILayout::BeginScrollView(scroll);
        for (int i = 0; i < 10; ++i) GUILayout::Label("row" + std::to_string(i), line);
        GUILayout::EndScrollView();
        GUILayout::EndArea();
    };
    frames.Step();
    EXPECT_EQ(Only("Label", "row1").rect.y, 20.0f);
    EXPECT_EQ(Only("Label", "row1").clip, Rect(0, 0, 200, 100));
    Input::QueueMouseMove(GuiTest::ToInput(Vector2(50, 50)));
    Input::QueueScroll(Vector2(0, 3));
    frames.Step();
    // Three wheel units scroll by 60, so one unit is 20 px. Row 3, which starts at 60, is then at
    // the top.
    EXPECT_EQ(scroll, Vector2(0, 60));
    EXPECT_EQ(Only("Label", "row3").rect.y, 0.0f);
    Input::QueueScroll(Vector2(0, 100));
    frames.Step();
    // A far larger scroll stops at the content height less the view height, 200 - 100.
    EXPECT_EQ(scroll, Vector2(0, 100));  // 200 of content in a 100 high view
}

TEST(GUIText, RichTextTagsMakeRunsAndUnknownTagsStayText) {
    auto lines = GUIText::Layout("<size=20>A<color=#FF0000FF><b>B</b></color>\nC</size><x>", 10, Color::white, false, true);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0].size, 20);
    EXPECT_EQ(lines[0].runs[1].color, Color(1, 0, 0, 1));
    EXPECT_TRUE(lines[0].runs[1].bold);
    // Text is 0.75 of its size wide per character, as 8 gives 6 px, so A and B at size 20 take 15
    // each. The size tag stays open across the line break.
    EXPECT_FLOAT_EQ(lines[0].width, 30.0f);
    // Known tags are removed, while the unknown one remains as text.
    EXPECT_EQ(GUIText::StripTags("<size=20>C</size><x>"), "C<x>");
    EXPECT_EQ(GUIText::Measure("abcd", 8, true), Vector2(24, 10));
}

TEST_F(GuiFixture, RasterisedSnapshotShowsBackgroundsAndText) {
    probe->draw = [&] { GUI::Button(Rect(0, 0, 200, 40), "Hello"); };
    frames.Step();
    auto pixels = GUIRasterizer::Render(GUIRecorder::LastFrame(), 320, 200);
    ASSERT_EQ(pixels.size(), size_t(320 * 200 * 4));
    // Points at the first of a pixel's four channel bytes, in rows of 320 starting at the top
    // left.
    auto at = [&](int x, int y) { return &pixels[(size_t(y) * 320 + size_t(x)) * 4]; };
    // The button's grey 0.32 background, and outside it the dark canvas.
    EXPECT_EQ(at(5, 5)[0], 82);
    EXPECT_EQ(at(300, 150)[0], 20);
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) lit += at(x, y)[0] > 200;
    // The threshold of 200 is far above both the button's 82 and the canvas's 20, so neither
    // background is counted.
    EXPECT_GT(lit, 40);  // glyph pixels of the text

    auto path = std::filesystem::temp_directory_path() / "gui_snapshot_test.png";
    ASSERT_TRUE(GUIRasterizer::WritePNG(path.string(), GUIRecorder::LastFrame(), 320, 200));
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file has the letters "PNG" in its second to fourth bytes, so the first byte is left
    // out.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(path);
}

TEST_F(GuiFixture, TheTopWindowTakesTheMouseAndDragsWithItsStrip) {
    Screen::SetResolution(800, 600);
    // The windows overlap from (150, 120) to (300, 250). The plain button at (160, 130) lies
    // inside that overlap.
    Rect back(100, 100, 200, 150), front(150, 120, 200, 150);
    int backClicks = 0, frontClicks = 0, outsideClicks = 0;
    probe->draw = [&] {
        if (GUI::Button(Rect(160, 130, 50, 20), GUIContent("under"))) ++outsideClicks;
        // Window returns the rectangle after any dragging, so the result must be stored and passed
        // in again on the next frame, or the window would not stay where it was moved.
        back = GUI::Window(1, back, [&](int) {
            if (GUILayout::Button(GUIContent("back"))) ++backClicks;
        }, GUIContent("Back"));
        front = GUI::Window(2, front, [&](int) {
            // The strip is given in the window's own coordinates. Its width simply exceeds that of
            // the window, so the top 20 px can be grabbed anywhere along their length.
            GUI::DragWindow(Rect(0, 0, 10000, 20));
            if (GUILayout::Button(GUIContent("front"))) ++frontClicks;
        }, GUIContent("Front"));
    };
    frames.Step();
    GUIDrawRecord backButton = Only("Button", "back");
    GUIDrawRecord frontButton = Only("Button", "front");
    EXPECT_EQ(backButton.window, 1);
    EXPECT_EQ(frontButton.window, 2);
    EXPECT_EQ(Only("Window", "Front").rect, Rect(150, 120, 200, 150));
    // A control drawn outside any window is recorded with -1.
    EXPECT_EQ(Only("Button", "under").window, -1);
    // Laid out inside the window, below its title.
    EXPECT_GE(backButton.rect.y, 120.0f);
    EXPECT_GE(backButton.rect.x, 100.0f);

    GuiTest::QueueClick(backButton);  // covered by the front window
    frames.Step(2);
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(frontClicks, 0);
    GuiTest::QueueClick(Vector2(170, 140));  // the plain button under both windows
    frames.Step(2);
    EXPECT_EQ(outsideClicks, 0);
    GuiTest::QueueClick(frontButton);
    frames.Step(2);
    EXPECT_EQ(frontClicks, 1);

    // The strip drags the window; a press elsewhere does not.
    Input::QueueMouseMove(GuiTest::ToInput({200, 125}));
    Input::QueueMouseButton(0, true);
    Input::QueueMouseMove(GuiTest::ToInput({260, 185}));
    Input::QueueMouseButton(0, false);
    frames.Step(2);
    // The press at y = 125 is 5 px below the window's top, inside the strip. The mouse then moves
    // by (60, 60), which takes the window from (150, 120) to (210, 180).
    EXPECT_EQ(front.x, 210.0f);
    EXPECT_EQ(front.y, 180.0f);
}

TEST_F(GuiFixture, ALayoutWindowGrowsToItsContentAndFocusCanBeDropped) {
    // Deliberately smaller than its content, so that any growth comes from the layout.
    Rect fitted(10, 10, 20, 20);
    std::string text = "abc";
    probe->draw = [&] {
        fitted = GUILayout::Window(5, fitted, [&](int) {
            GUILayout::Button(GUIContent("a rather wide button label"), {GUILayout::Width(300), GUILayout::Height(40)});
            text = GUILayout::TextField(text);
        }, GUIContent("Fit"));
    };
    frames.Step(2);
    EXPECT_GE(fitted.width, 300.0f);
    EXPECT_GE(fitted.height, 40.0f);
    // By the second frame the window is drawn at the width that was returned, not at the one it
    // started with.
    EXPECT_EQ(Only("Window", "Fit").rect.width, fitted.width);

    GuiTest::QueueClick(Only("TextField", "abc"));
    frames.Step();
    EXPECT_NE(GUI::keyboardControl(), 0);
    // Zero means that no control has the keyboard, so the key queued next must not reach the text
    // field.
    GUI::SetKeyboardControl(0);
    Input::QueueKeyPress(KeyCode::D, U'd');
    frames.Step();
    EXPECT_EQ(text, "abc");
}
