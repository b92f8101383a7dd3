#pragma once
// A script of timed input for a run without a person at the keyboard: each line says when (a
// frame number or a game time) and what the devices do (the mouse moves, presses, clicks, drags
// and scrolls at screen points; keys go down and up; text is typed). Played into Input before
// the frames, so the event system, ray casters and handlers see it as a device's input.
//
//   InputScript script;
//   std::string error;
//   if (!InputScript::Parse(text, script, error)) ...   // "line 4: unknown kind \"tap\""
//   while (running) { script.QueueDue(frame, Time::time()); Engine::Step(); ++frame; }
//
// The format (one event a line; blank lines and lines starting with # are skipped):
//   WHEN move X Y
//   WHEN down X Y [left|right|middle]       moves there, then presses
//   WHEN up X Y [left|right|middle]
//   WHEN click X Y [left|right|middle]      press and release in one frame
//   WHEN drag X1 Y1 X2 Y2 [STEPS] [BUTTON]  press at 1, STEPS moves (default 4) over the next
//                                           frames to 2, release at 2 the frame after
//   WHEN scroll X Y DX DY
//   WHEN key NAME                           down, and up the frame after; NAME as KeyCode
//                                           spells it (Return, A, F12)
//   WHEN keydown NAME | keyup NAME
//   WHEN text TEXT                          the rest of the line, typed in one frame
// WHEN is a frame number (1 is the first frame run) or seconds of game time with an s
// ("2.5s": the first frame after game time reached it). X and Y are screen pixels from the
// bottom-left corner.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Vector2.h"

namespace Zemble {

class InputScript {
public:
    // One device happening, queued `offset` frames after its line fell due.
    struct Action {
        enum class Kind { Move, Down, Up, Scroll, KeyDown, KeyUp };
        Kind kind = Kind::Move;
        int offset = 0;
        Vector2 position;
        Vector2 delta;
        int button = 0;
        KeyCode key = KeyCode::None;
        char32_t character = 0;
    };
    struct Line {
        int number = 0;        // in the file, from 1
        bool byTime = false;
        long frame = 0;
        double time = 0.0;
        std::vector<Action> actions;
    };

    static constexpr long kMaxFrame = 1000000000;
    static constexpr int kMaxDragSteps = 1000;
    static constexpr float kMaxCoordinate = 1.0e6f;

    // False with `error` naming the line ("line 3: ...") when the text is not a script; `out`
    // is then left empty.
    static bool Parse(std::string_view text, InputScript& out, std::string& error);

    // Queues into Input what falls due in frame `frame` (counted as Parse's WHEN counts them),
    // `time` being the game time the frames have reached. Call once a frame, frames rising.
    void QueueDue(long frame, double time);
    // Every line has been played in full.
    bool finished() const { return pending_.empty(); }
    const std::vector<Line>& lines() const { return lines_; }

private:
    struct Pending {
        std::size_t line;
        long start = -1;  // the frame it fell due, -1 before
    };
    std::vector<Line> lines_;
    std::vector<Pending> pending_;
};

} // namespace Zemble
