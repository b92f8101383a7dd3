// The development client's input scripts (--input-script), a text file the developer hands
// it: read, then played over the first frames into the devices' queues.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = FuzzSupport::Text(data, size);
    Zemble::InputScript script;
    std::string error;
    if (!Zemble::InputScript::Parse(text, script, error)) {
        // A refusal names its line and leaves nothing to play.
        if (error.rfind("line ", 0) != 0 || !script.lines().empty() || !script.finished()) std::abort();
        return 0;
    }
    for (const Zemble::InputScript::Line& line : script.lines()) {
        if (line.number < 1 || line.actions.empty()) std::abort();
        if (line.byTime ? !(line.time >= 0) : (line.frame < 1 || line.frame > Zemble::InputScript::kMaxFrame)) std::abort();
        for (const Zemble::InputScript::Action& a : line.actions) {
            if (a.offset < 0 || a.offset > Zemble::InputScript::kMaxDragSteps + 1 || a.button < 0 || a.button > 2) std::abort();
            if (!std::isfinite(a.position.x) || !std::isfinite(a.position.y) || !std::isfinite(a.delta.x) || !std::isfinite(a.delta.y))
                std::abort();
        }
    }
    for (long frame = 1; frame <= 40; ++frame) script.QueueDue(frame, 0.25 * double(frame));
    Zemble::Input::Reset();
    return 0;
}
