/*
 * Reads a text of timed input events and plays it back into the Input queue. Parse turns each
 * event line into a start, given as a frame or a time, and a list of actions with frame offsets
 * from that start. QueueDue is then called as frames go by: it starts the lines that are due,
 * queues the actions that fall on the current frame and drops lines that are finished. The reading
 * helpers report a bad line by throwing a Fault, which Parse catches and turns into an error with
 * the line number.
 */
#include "platform/engine/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/engine/base/Utf16.h"
#include "platform/engine/input/Input.h"

namespace Zemble {

namespace {

struct NamedKey {
    const char* name;
    KeyCode key;
};

// The key names the scripts may use, as the key codes spell them.
std::optional<KeyCode> KeyNamed(std::string_view name) {
    static const NamedKey kKeys[] = {
        {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},           {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},       {"BackQuote", KeyCode::BackQuote},
        {"Delete", KeyCode::Delete},       {"UpArrow", KeyCode::UpArrow},   {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"Home", KeyCode::Home},
        {"End", KeyCode::End},
    };
    for (const NamedKey& k : kKeys)
        if (name == k.name) return k.key;
    // Counting up from A, Alpha0 and F1 relies on those key codes being consecutive. Names are
    // case-sensitive, so "a" is not a key name.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return KeyCode(int(KeyCode::A) + (name[0] - 'A'));
    if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9')
        return KeyCode(int(KeyCode::Alpha0) + (name[5] - '0'));
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        // The whole rest of the name must be the number, from 1 to 12. "F12" gives F1 + 11, while
        // "F13", "F1x" and "F01" are refused.
        if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 12 && name[1] != '0')
            return KeyCode(int(KeyCode::F1) + n - 1);
    }
    return std::nullopt;
}

// The key a typed character comes from (letters and digits have theirs; the rest none).
KeyCode KeyOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return KeyCode(int(KeyCode::A) + int(c - 'a'));
    if (c >= 'A' && c <= 'Z') return KeyCode(int(KeyCode::A) + int(c - 'A'));
    if (c >= '0' && c <= '9') return KeyCode(int(KeyCode::Alpha0) + int(c - '0'));
    if (c == ' ') return KeyCode::Space;
    if (c == '`') return KeyCode::BackQuote;
    return KeyCode::None;
}

// Carries the message without a line number, which the readers do not know; Parse puts it in
// front.
struct Fault {
    std::string message;
};

// Hands out views into the line it was given, without copying, so that text has to outlive the
// reader and the words taken from it. Each read consumes what it returns.
class LineReader {
public:
    explicit LineReader(std::string_view line) : rest_(line) {}

    // The next word, empty at the end.
    std::string_view Word() {
        SkipBlanks();
        std::size_t n = 0;
        while (n < rest_.size() && rest_[n] != ' ' && rest_[n] != '\t') ++n;
        std::string_view word = rest_.substr(0, n);
        // The separator after the word is left in place; Rest depends on this to tell it from
        // blanks that belong to the text.
        rest_.remove_prefix(n);
        return word;
    }
    bool AtEnd() {
        SkipBlanks();
        return rest_.empty();
    }
    // What is left after one separator.
    std::string_view Rest() {
        // Removes a single blank, so further ones are typed: after the word "text", two spaces and
        // "hi" yield " hi".
        if (!rest_.empty() && (rest_[0] == ' ' || rest_[0] == '\t')) rest_.remove_prefix(1);
        std::string_view all = rest_;
        rest_ = {};
        return all;
    }
    float Coordinate(const char* what) {
        std::string_view word = Word();
        if (word.empty()) throw Fault{std::string("missing ") + what};
        double value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The word has to be used up entirely, so "12px" fails. The finite test is needed because
        // from_chars also accepts "inf" and "nan".
        if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            throw Fault{std::string(what) + " \"" + std::string(word) + "\" is not a number"};
        // Checked as a double, before the value is narrowed to float.
        if (std::fabs(value) > InputScript::kMaxCoordinate)
            throw Fault{std::string(what) + " " + std::string(word) + " is out of range (at most 1000000 either way)"};
        return static_cast<float>(value);
    }
    Vector2 Point(const char* x, const char* y) {
        float px = Coordinate(x);
        float py = Coordinate(y);
        return {px, py};
    }

private:
    void SkipBlanks() {
        while (!rest_.empty() && (rest_[0] == ' ' || rest_[0] == '\t')) rest_.remove_prefix(1);
    }
    std::string_view rest_;
};

// Gives the button indices Input uses.
int Button(std::string_view word) {
    if (word == "left") return 0;
    if (word == "right") return 1;
    if (word == "middle") return 2;
    throw Fault{"unknown button \"" + std::string(word) + "\" (left, right or middle)"};
}

InputScript::Action Make(InputScript::Action::Kind kind, int offset, Vector2 position = {}, int button = 0) {
    InputScript::Action a;
    a.kind = kind;
    a.offset = offset;
    a.position = position;
    a.button = button;
    return a;
}

// A trailing 's' decides the meaning: "2.5s" is a time of 2.5 seconds, "120" is frame 120. A lone
// "s" leaves an empty number and is refused.
void ReadWhen(std::string_view word, InputScript::Line& line) {
    if (word.empty()) throw Fault{"missing the frame or time"};
    if (word.back() == 's') {
        std::string_view number = word.substr(0, word.size() - 1);
        double seconds = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
        if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) || seconds < 0 ||
            seconds > 1.0e7)
            throw Fault{"time \"" + std::string(word) + "\" is not seconds from 0 to 10000000"};
        line.byTime = true;
        line.time = seconds;
        return;
    }
    long frame = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    if (ec != std::errc() || end != word.data() + word.size() || frame < 1 || frame > InputScript::kMaxFrame)
        throw Fault{"\"" + std::string(word) + "\" is neither a frame number (1 to 1000000000) nor a time (like 2.5s)"};
    line.frame = frame;
}

// Each character becomes a key down that carries it and a key up, all at offset 0, so the whole
// text is typed in one frame. The release in between makes both letters of "aa" count as presses.
// Characters without a key of their own go out with KeyCode::None.
void ReadText(std::string_view text, InputScript::Line& line) {
    using Kind = InputScript::Action::Kind;
    if (text.empty()) throw Fault{"text with nothing to type"};
    if (!Utf16::IsValidUtf8(text)) throw Fault{"text is not valid UTF-8"};
    std::u16string units = Utf16::FromUtf8(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
            // The text was checked as UTF-8, so a high surrogate is followed by its low half. The
            // units 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00);
            ++i;
        }
        if (c < 32 || c == 127) throw Fault{"text holds a control character (keys such as Tab go by key)"};
        InputScript::Action down = Make(Kind::KeyDown, 0);
        down.key = KeyOf(c);
        down.character = c;
        InputScript::Action up = Make(Kind::KeyUp, 0);
        up.key = down.key;
        line.actions.push_back(down);
        line.actions.push_back(up);
    }
}

// Appends the actions in the order they must reach Input within a frame. Fields are read strictly
// from left to right, and anything left over at the end is an error.
void ReadLine(std::string_view text, InputScript::Line& line) {
    using Kind = InputScript::Action::Kind;
    LineReader in(text);
    ReadWhen(in.Word(), line);
    std::string_view kind = in.Word();
    if (kind.empty()) throw Fault{"missing the kind of event"};
    auto optionalButton = [&] {
        std::string_view word = in.Word();
        return word.empty() ? 0 : Button(word);
    };
    if (kind == "move") {
        line.actions.push_back(Make(Kind::Move, 0, in.Point("x", "y")));
    } else if (kind == "down" || kind == "up" || kind == "click") {
        Vector2 at = in.Point("x", "y");
        int button = optionalButton();
        // The move comes first because QueueDue passes no position for buttons; Input stamps them
        // with the latest queued mouse position.
        line.actions.push_back(Make(Kind::Move, 0, at));
        if (kind != "up") line.actions.push_back(Make(Kind::Down, 0, at, button));
        if (kind != "down") line.actions.push_back(Make(Kind::Up, 0, at, button));
    } else if (kind == "drag") {
        Vector2 from = in.Point("x1", "y1");
        Vector2 to = in.Point("x2", "y2");
        int steps = 4;
        int button = 0;
        std::string_view word = in.Word();
        // The step count and the button are both optional. A leading digit marks the word as a
        // step count; anything else is taken as a button name.
        if (!word.empty() && word[0] >= '0' && word[0] <= '9') {
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), steps);
            if (ec != std::errc() || end != word.data() + word.size() || steps < 1 || steps > InputScript::kMaxDragSteps)
                throw Fault{"drag steps \"" + std::string(word) + "\" are not 1 to 1000"};
            word = in.Word();
        }
        if (!word.empty()) button = Button(word);
        line.actions.push_back(Make(Kind::Move, 0, from));
        line.actions.push_back(Make(Kind::Down, 0, from, button));
        for (int i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            // One move per frame after the press, ending exactly on the target step, with the
            // release a frame later. A drag from (0, 0) to (100, 0) in 4 steps presses at offset
            // 0, moves to 25, 50, 75 and 100 at offsets 1 to 4 and releases at 5.
            line.actions.push_back(Make(Kind::Move, i, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        }
        line.actions.push_back(Make(Kind::Up, steps + 1, to, button));
    } else if (kind == "scroll") {
        Vector2 at = in.Point("x", "y");
        InputScript::Action scroll = Make(Kind::Scroll, 0, at);
        scroll.delta = in.Point("dx", "dy");
        // As with buttons, the scroll gets its position from the move queued just before it.
        line.actions.push_back(Make(Kind::Move, 0, at));
        line.actions.push_back(scroll);
    } else if (kind == "key" || kind == "keydown" || kind == "keyup") {
        std::string_view name = in.Word();
        if (name.empty()) throw Fault{"missing the key name"};
        std::optional<KeyCode> key = KeyNamed(name);
        if (!key) throw Fault{"unknown key \"" + std::string(name) + "\""};
        if (kind != "keyup") {
            InputScript::Action down = Make(Kind::KeyDown, 0);
            down.key = *key;
            line.actions.push_back(down);
        }
        if (kind != "keydown") {
            // A tap holds the key for its frame, as a finger does: what reads held keys sees it.
            InputScript::Action up = Make(Kind::KeyUp, kind == "key" ? 1 : 0);
            up.key = *key;
            line.actions.push_back(up);
        }
    } else if (kind == "text") {
        ReadText(in.Rest(), line);
    } else {
        throw Fault{"unknown kind \"" + std::string(kind) + "\" (move, down, up, click, drag, scroll, key, keydown, keyup, text)"};
    }
    // For text this holds by itself, since Rest has taken the remainder of the line.
    if (!in.AtEnd()) throw Fault{"unexpected \"" + std::string(in.Word()) + "\" after the " + std::string(kind) + " event"};
}

} // namespace

// The output is emptied first and filled only after the last line has been read, so a failure
// leaves an empty script rather than half of one.
bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
    out = InputScript{};
    InputScript script;
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Accepts files with Windows line ends; the '\r' would otherwise end up in the last word
        // or in typed text.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::size_t first = raw.find_first_not_of(" \t");
        // Blank and comment lines are skipped after being counted, so error messages keep the line
        // numbers an editor shows.
        if (first == std::string_view::npos || raw[first] == '#') continue;
        if (raw.find('\0') != std::string_view::npos) {
            error = "line " + std::to_string(number) + ": a NUL byte";
            return false;
        }
        Line line;
        line.number = number;
        try {
            ReadLine(raw.substr(first), line);
        } catch (const Fault& fault) {
            error = "line " + std::to_string(number) + ": " + fault.message;
            return false;
        }
        script.lines_.push_back(std::move(line));
    }
    // Pending entries refer to lines by index, which stays valid when the script is moved to the
    // output.
    for (std::size_t i = 0; i < script.lines_.size(); ++i) script.pending_.push_back({i});
    out = std::move(script);
    return true;
}

// Meant to be called once for each frame, with the number going up by one. An action is queued
// only in the call whose frame equals its start plus offset; one whose frame has already passed is
// not made up for. Due lines are handled in file order, so their events reach Input in that order.
void InputScript::QueueDue(long frame, double time) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Pending p = pending_[i];
        const Line& line = lines_[p.line];
        // A start below zero marks a line still waiting. The start is the frame of this call, not
        // the one written in the script, so offsets count from when the line really began.
        if (p.start < 0 && (line.byTime ? time >= line.time : frame >= line.frame)) p.start = frame;
        bool left = p.start < 0;
        for (const Action& a : line.actions) {
            if (p.start < 0) break;
            long at = p.start + a.offset;
            if (at > frame) {
                // An action lies ahead, so the line is kept. A key tap begun at frame 10 queues
                // its down and stays; at frame 11 the down is passed over, the up is queued and
                // the line is dropped.
                left = true;
                continue;
            }
            if (at < frame) continue;
            switch (a.kind) {
            case Action::Kind::Move: Input::QueueMouseMove(a.position); break;
            case Action::Kind::Down: Input::QueueMouseButton(a.button, true); break;
            case Action::Kind::Up: Input::QueueMouseButton(a.button, false); break;
            case Action::Kind::Scroll: Input::QueueScroll(a.delta); break;
            case Action::Kind::KeyDown: Input::QueueKeyDown(a.key, a.character); break;
            case Action::Kind::KeyUp: Input::QueueKeyUp(a.key); break;
            }
        }
        // Packs the remaining entries to the front in their old order. The write index never
        // passes the read index, so no unread entry is overwritten, and the copy stores the start
        // set above.
        if (left) pending_[kept++] = p;
    }
    pending_.resize(kept);
}

} // namespace Zemble
