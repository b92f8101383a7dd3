// Scripts of timed input: what each line makes the devices do in which frame, and the faults
// a file can have, each named by its line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputScript.h"

using namespace Zemble;

namespace {

// What Input shows in a frame, one word a happening.
std::string Seen() {
    // Words are added in a fixed order: buttons 0 to 2, scroll, keys, typed text, then the
    // position. The expected strings have to follow that order.
    std::string out;
    auto add = [&](const std::string& word) { out += (out.empty() ? "" : " ") + word; };
    // Down and up are asked separately because both can be true in one frame: a click line gives
    // "down0 up0".
    for (int b = 0; b < 3; ++b) {
        if (Input::GetMouseButtonDown(b)) add("down" + std::to_string(b));
        if (Input::GetMouseButtonUp(b)) add("up" + std::to_string(b));
    }
    // Only the vertical part is shown, cut to a whole number, so a script line that scrolls by 0
    // -3 reads as "scroll-3".
    if (Input::mouseScrollDelta().y != 0) add("scroll" + std::to_string(int(Input::mouseScrollDelta().y)));
    // GetKeyDown covers the frame of the press and GetKey the time the key is held, so a key line
    // shows both words in its one frame.
    if (Input::GetKeyDown(KeyCode::Return)) add("return");
    if (Input::GetKey(KeyCode::Return)) add("return-held");
    if (Input::GetKey(KeyCode::LeftArrow)) add("left-held");
    if (!Input::inputString().empty()) add("typed:" + Input::inputString());
    // The position is only added to some other happening. A bare move therefore gives an empty
    // string, and a test that cares about it has to ask Input directly.
    if (!out.empty()) {
        Vector3 p = Input::mousePosition();
        add("at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    return out;
}

} // namespace

TEST(InputScript, EachLineReachesTheDevicesInItsFrame) {
    FrameStepper frames;
    InputScript script;
    std::string error;
    // The text also covers layout: a comment, a blank line, leading spaces, and both CRLF and LF
    // line ends have to be accepted.
    ASSERT_TRUE(InputScript::Parse("# taps, a drag, keys and typing\r\n"
                                   "2 click 100 200\r\n"
                                   "\n"
                                   "3 down 5 6 right\n"
                                   "4 up 7 8 right\n"
                                   "   5 drag 0 0 40 20 2\n"
                                   "9 scroll 300 300 0 -3\n"
                                   "10 keydown LeftArrow\n"
                                   "11 keyup LeftArrow\n"
                                   "12 key Return\n"
                                   "13 text h\xC3\xA9 \xE4\xB8\xAD\n"
                                   "0.52s click 1 1 middle\n",
                                   script, error))
        << error;
    // Of the twelve lines of text, the comment and the blank one make no event, which leaves ten.
    // They still count for numbering, so the first event carries number 2.
    ASSERT_EQ(script.lines().size(), 10u);
    EXPECT_EQ(script.lines()[0].number, 2);
    // Entry i belongs to frame i + 1. The drag with 2 steps fills four frames: press at 0,0 in
    // frame 5, moves to 20,10 and 40,20 in frames 6 and 7, release in frame 8. Frames 10 to 13
    // show 300,300 because the scroll line moved the pointer there and nothing moves it again
    // until the last click.
    const std::vector<std::string> expected = {
        "",                               // 1
        "down0 up0 at 100,200",           // 2
        "down1 at 5,6",                   // 3
        "up1 at 7,8",                     // 4
        "down0 at 0,0",                   // 5: the drag presses
        "",                               // 6: halfway (a move only)
        "",                               // 7: there
        "up0 at 40,20",                   // 8: released where it ended
        "scroll-3 at 300,300",            // 9
        "left-held at 300,300",           // 10
        "",                               // 11
        "return return-held at 300,300",  // 12: held for its frame, let go the next
        "typed:h\xC3\xA9 \xE4\xB8\xAD at 300,300",  // 13
        "",                               // 14
        "",                               // 15
        "",                               // 16: queued at game time 0.5 (frame n is queued at (n - 1) / 30)
        "down2 up2 at 1,1",               // 17: queued at 0.53, once 0.52 s had passed
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        const long frame = long(i) + 1;
        // Holds in each pass, the last included: the script has events left until the QueueDue
        // call of frame 17 takes the timed click.
        EXPECT_FALSE(script.finished());
        // Queueing must come before the step, since queued input shows up in the frame that the
        // step starts. The time passed is therefore the one reached by the frame before.
        script.QueueDue(frame, Time::time());
        frames.Step(1, 1.0 / 30.0);
        EXPECT_EQ(Seen(), expected[i]) << "frame " << frame;
        if (frame == 6) {
            EXPECT_EQ(Input::mousePosition(), Vector3(20, 10, 0)) << "halfway along the drag";
        }
    }
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, AFaultyFileIsRefusedNamingItsLine) {
    struct Case {
        // A string_view, as one case holds a NUL byte. That case gives its length, 12 for the
        // first line with its newline plus 11 for the second, because a length found by searching
        // for the NUL would stop at 20.
        std::string_view text;
        const char* error;
    };
    // The messages are compared word for word, so rewording one in the parser means changing it
    // here too. A trailing s selects the time message: "infs" is refused as seconds, while "-3" is
    // refused as neither a frame nor a time. Numeric limits are tried just outside, as with drag
    // steps 0 and 1001 for a range of 1 to 1000.
    const Case cases[] = {
        {"1 tap 3 4", "line 1: unknown kind \"tap\" (move, down, up, click, drag, scroll, key, keydown, keyup, text)"},
        {"# fine\n\n2 click 1", "line 3: missing y"},
        {"1 click 1 nan", "line 1: y \"nan\" is not a number"},
        {"1 click 1 2e7", "line 1: y 2e7 is out of range (at most 1000000 either way)"},
        {"1 click x 2", "line 1: x \"x\" is not a number"},
        {"1 click 1 2 thumb", "line 1: unknown button \"thumb\" (left, right or middle)"},
        {"1 click 1 2 left 7", "line 1: unexpected \"7\" after the click event"},
        {"0 click 1 2", "line 1: \"0\" is neither a frame number (1 to 1000000000) nor a time (like 2.5s)"},
        {"-3 click 1 2", "line 1: \"-3\" is neither a frame number (1 to 1000000000) nor a time (like 2.5s)"},
        {"99999999999 click 1 2", "line 1: \"99999999999\" is neither a frame number (1 to 1000000000) nor a time (like 2.5s)"},
        {"-1s click 1 2", "line 1: time \"-1s\" is not seconds from 0 to 10000000"},
        {"s click 1 2", "line 1: time \"s\" is not seconds from 0 to 10000000"},
        {"infs click 1 2", "line 1: time \"infs\" is not seconds from 0 to 10000000"},
        {"4", "line 1: missing the kind of event"},
        {"1 drag 0 0 1 1 0", "line 1: drag steps \"0\" are not 1 to 1000"},
        {"1 drag 0 0 1 1 1001", "line 1: drag steps \"1001\" are not 1 to 1000"},
        {"1 key", "line 1: missing the key name"},
        {"1 key Enter", "line 1: unknown key \"Enter\""},
        {"1 key F13", "line 1: unknown key \"F13\""},
        {"1 text", "line 1: text with nothing to type"},
        {"1 text a\tb", "line 1: text holds a control character (keys such as Tab go by key)"},
        {"1 text \xFF", "line 1: text is not valid UTF-8"},
        {std::string_view("1 click 1 2\n2 move 1\0 2", 23), "line 2: a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        InputScript script;
        std::string error;
        // Loads one good event first, so that the emptiness check after the refusal proves the old
        // content was dropped and not merely that nothing was added.
        ASSERT_TRUE(InputScript::Parse("1 click 1 2", script, error));
        EXPECT_FALSE(InputScript::Parse(c.text, script, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(script.lines().empty()) << "a refused file leaves nothing to play";
        EXPECT_TRUE(script.finished());
    }
    // Empty text is no fault: it parses, and the script is finished from the start with nothing
    // queued.
    InputScript empty;
    std::string error;
    EXPECT_TRUE(InputScript::Parse("", empty, error));
    EXPECT_TRUE(empty.finished());
}
