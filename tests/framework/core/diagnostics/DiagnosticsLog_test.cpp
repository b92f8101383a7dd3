/*
 * Logs messages through the engine's Debug calls and checks what the diagnostics overlay stores
 * and what its log tab draws. Drawing is judged from the GUI records of the last stepped frame, so
 * a change by log call, click or key shows in those checks only after another step. The overlay
 * keeps the message store, a filtered view of it and a pending-error flag, and the tests check
 * that these change independently.
 */
#include <gtest/gtest.h>

#include "DiagnosticsFixture.h"
#include "framework/core/diagnostics/DiagnosticsLog.h"
#include "framework/core/diagnostics/DiagnosticsSystem.h"
#include "platform/engine/gui/GUIRecorder.h"

using namespace Takrel;
using Zemble::Debug;
using Zemble::GUIRecorder;

namespace {

struct LogPanel : DiagTest::Fixture {
    Zemble::Ref<DiagnosticsSystem> overlay;
    void SetUp() override {
        Fixture::SetUp();
        overlay = Zemble::GameObject::Create("Diagnostics")->AddComponent<DiagnosticsSystem>();
        frames.Step();
    }
    // Through the handle: a removed overlay fails the test instead of being written through.
    DiagnosticsLog* log() const { return &overlay->log; }
    void ShowLogTab() {
        overlay->showWorkbench = true;
        overlay->workbench.selectedTab = 3;
        overlay->generic.errorTips = false;  // keep errors pending while the bench is open
        // The row and count helpers read the last recorded frame, so the tab has to be drawn once
        // before they are used.
        frames.Step();
    }
    int Rows() const {
        int rows = 0;
        // Each comparison adds 0 or 1, and the two stripe styles together cover the log rows.
        for (const auto& r : GUIRecorder::LastFrame()) rows += r.style == "LogItemEvenLine" || r.style == "LogItemOddLine";
        return rows;
    }
    // Returns the first label that starts like a count, or an empty text if none was drawn. Log
    // rows cannot be mistaken for it, because their text begins with the time.
    std::string CountLine() const {
        for (const auto& r : GUIRecorder::LastFrame())
            if (r.control == "Label" && (r.text.rfind("Find ", 0) == 0 || r.text.rfind("Total ", 0) == 0)) return r.text;
        return "";
    }
};

} // namespace

TEST_F(LogPanel, TheStoreStaysBetweenTheLimitAndTwoMoreAndThePanelShowsTheLast200) {
    for (int i = 0; i < 2500; ++i) Debug::Log("line " + std::to_string(i));
    size_t kept = log()->logsList().size();
    // The size runs 2000, 2001, 2002, and the next message brings it back to 2000, so the exact
    // figure depends on how many messages have come.
    EXPECT_GE(kept, 2000u);
    EXPECT_LE(kept, 2002u);
    EXPECT_EQ(log()->logsList().back().Message, "line 2499");
    // Once full, every third message cuts a block of three.
    std::vector<size_t> sizes;
    // Six messages make two full rounds of three, so both the smallest and the largest size must
    // turn up wherever the round began.
    for (int i = 0; i < 6; ++i) {
        Debug::Log("more");
        sizes.push_back(log()->logsList().size());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes.front(), 2000u);
    EXPECT_EQ(sizes.back(), 2002u);
    ShowLogTab();
    // The limit of 200 applies to drawing only; the count line still gives the whole store.
    EXPECT_EQ(Rows(), 200);
    EXPECT_EQ(CountLine(), "Total " + std::to_string(log()->logsList().size()) + " logs");
}

TEST_F(LogPanel, FilterTextAndLevelSwitchesMakeAFilteredView) {
    Debug::LogError("an error here");
    Debug::LogWarning("Error in a warning");
    Debug::Log("ERROR shouted");
    Debug::Log("nothing wrong");
    Debug::LogAssertion("assert failed");
    ShowLogTab();
    EXPECT_EQ(CountLine(), "Total 5 logs");

    // Typing into the filter field: "err" matches error, Error and ERROR.
    GuiTest::QueueClick(GuiTest::Only("TextField", ""));
    // The click queued first gives the field the focus, and the letters follow in the same frame.
    for (char32_t c : std::u32string(U"ERR")) Zemble::Input::QueueKeyPress(Zemble::KeyCode::None, c);
    frames.Step();
    EXPECT_EQ(log()->filter, "ERR");
    EXPECT_TRUE(log()->filtered());
    EXPECT_EQ(CountLine(), "Find 3 matching logs");
    EXPECT_EQ(Rows(), 3);

    // New messages do not join a filtered view until the next toolbar change.
    Debug::LogError("late error");
    frames.Step();
    EXPECT_EQ(CountLine(), "Find 3 matching logs");

    // Deleting the three letters ends the filtering, so the late error is counted as well: five
    // messages plus one.
    for (int i = 0; i < 3; ++i) Zemble::Input::QueueKeyPress(Zemble::KeyCode::Backspace);
    frames.Step();
    EXPECT_FALSE(log()->filtered());
    EXPECT_EQ(CountLine(), "Total 6 logs");

    GuiTest::QueueClick(GuiTest::Only("Toggle", "Warning"));
    frames.Step();
    EXPECT_FALSE(log()->showWarning);
    // Six messages less the one warning.
    EXPECT_EQ(CountLine(), "Find 5 matching logs");
    GuiTest::QueueClick(GuiTest::Only("Toggle", "Debug"));
    frames.Step();
    // The two plain logs and the assertion drop out of the five, leaving "an error here" and "late
    // error".
    EXPECT_EQ(CountLine(), "Find 2 matching logs");  // the assertion follows "Debug" too
    // Hiding levels restripes the rows by their place in the shown list.
    std::vector<std::string> stripes;
    for (const auto& r : GUIRecorder::LastFrame())
        if (r.style == "LogItemEvenLine" || r.style == "LogItemOddLine") stripes.push_back(r.style);
    EXPECT_EQ(stripes, (std::vector<std::string>{"LogItemEvenLine", "LogItemOddLine"}));

    // "Clear" while filtered empties both lists; the error stays pending.
    GuiTest::QueueClick(GuiTest::Only("Button", "Clear"));
    frames.Step();
    EXPECT_TRUE(log()->logsList().empty());
    // Two levels are still switched off, so the view counts as filtered although the store is
    // empty.
    EXPECT_EQ(CountLine(), "Find 0 matching logs");
    EXPECT_TRUE(log()->HasError());
    GuiTest::QueueClick(GuiTest::Only("Toggle", "Warning"));
    GuiTest::QueueClick(GuiTest::Only("Toggle", "Debug"));
    // With both levels on and no filter text the view is unfiltered again, and the label returns
    // to "Total".
    frames.Step();
    EXPECT_EQ(CountLine(), "Total 0 logs");
}

TEST_F(LogPanel, RowsTakeIconAndTintByKindAndOnlyErrorsAndExceptionsRaiseTheFlag) {
    Debug::LogAssertion("an assertion");
    // An assertion is stored like any message but does not raise the flag; the exception logged
    // next does.
    EXPECT_FALSE(log()->HasError());
    Debug::LogException(std::runtime_error("thrown"));
    EXPECT_TRUE(log()->HasError());
    Debug::LogWarning("a warning");
    ShowLogTab();
    // Returns a copy of the first drawn row that holds the text, or an empty record if there is
    // none. The " | " test keeps other labels out.
    auto row = [&](const std::string& text) {
        for (const auto& r : GUIRecorder::LastFrame())
            if (r.control == "Label" && r.text.find(" | ") != std::string::npos && r.text.find(text) != std::string::npos) return r;
        return Zemble::GUIDrawRecord{};
    };
    auto iconBefore = [&](const std::string& text) {
        const auto& all = GUIRecorder::LastFrame();
        // Starts at 1 because the icon is the record drawn just before the row's text.
        for (size_t i = 1; i < all.size(); ++i)
            if (all[i].text.find(" | ") != std::string::npos && all[i].text.find(text) != std::string::npos)
                return all[i - 1].image.get();
        // The cast gives nullptr the pointer type of the other return, as a lambda with a deduced
        // result needs one type throughout.
        return static_cast<Zemble::Texture*>(nullptr);
    };
    EXPECT_EQ(row("an assertion").tint, Zemble::Color::white);
    EXPECT_EQ(iconBefore("an assertion"), log()->infoIcon.get());
    EXPECT_EQ(row("thrown").tint, Zemble::Color::red);
    EXPECT_EQ(iconBefore("thrown"), log()->errorIcon.get());
    EXPECT_EQ(row("a warning").tint, Zemble::Color::yellow);
    EXPECT_EQ(iconBefore("a warning"), log()->warningIcon.get());
    // A row reads "<time> | <message>", the time in the invariant date-and-time form.
    std::string text = row("a warning").text;
    // The time differs from run to run, so only the length and the place of the first slash are
    // compared.
    EXPECT_EQ(text.size(), std::string("MM/dd/yyyy HH:mm:ss | a warning").size());
    EXPECT_EQ(text.substr(2, 1), "/");

    // Icons are 64 x 64 dots.
    EXPECT_EQ(log()->errorIcon->width(), 64);
}

TEST_F(LogPanel, AnOpenBenchWithErrorTipsAcknowledgesTheError) {
    Debug::LogError("boom");
    overlay->showWorkbench = true;
    frames.Step();
    // Unlike ShowLogTab, this test leaves errorTips as it is, and one frame with the bench open
    // clears the flag.
    EXPECT_FALSE(log()->HasError());
    // Only the flag is cleared: the message is still the last in the store and keeps its error
    // type, 0.
    EXPECT_EQ(log()->logsList().back().Type, 0);
}
