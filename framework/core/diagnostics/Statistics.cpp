/*
 * Counts frames in Update and draws the readout in OnGUI, where the rate is also worked out. Both
 * share accumTime and frameCount, which start again after each new rate.
 */
#include "framework/core/diagnostics/Statistics.h"

#include <cmath>
#include <string>

#include "platform/engine/base/Format.h"
#include "platform/engine/gui/GUI.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/lua/LuaState.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Statistics)

namespace Takrel {

// Null covers three cases: no state set, a link whose state pointer is cleared, and a state
// already disposed.
ZLua::LuaState* Statistics::LuaState() const {
    if (!luaState_ || !luaState_->state || luaState_->state->IsDisposed()) return nullptr;
    return luaState_->state;
}

// Shares ownership of the link, not of the state; a null state clears the readout.
void Statistics::SetLuaState(ZLua::LuaState* state) { luaState_ = state ? state->Link() : nullptr; }

// Example: 1000 KB gives 100000 / 1024 = 97.65, truncated to 97 and shown as 0.97.
std::string Statistics::MemoryText(int kilobytes) {
    // The multiplication in integers, the division in floating point, then truncated.
    long long m = static_cast<long long>(std::floor(double(static_cast<long long>(kilobytes) * 100) / 1024.0));
    return Zemble::Format("lua: {0}MB", float(m) / 100.0f);
}

void Statistics::Update() {
    accumTime += Zemble::Time::deltaTime();
    frameCount += 1;
}

void Statistics::OnGUI() {
    ZLua::LuaState* state = LuaState();
    if (!state) return;
    float H = float(Zemble::Screen::height());
    // Label sizes are meant for a screen 768 high; at 1536 they double.
    float s = H / 768.0f;
    float h = LabelHeight * s, w = LabelWidth * s;
    Zemble::GUI::Label(Zemble::Rect(0, H - h, w, h), MemoryText(state->GC(LUA_GCCOUNT)));
    if (Zemble::GUI::Button(Zemble::Rect(w, H - h, w, h), "Lua GC")) state->Collect();
    // Ten frames in 0.16 s average 0.016 s each, 62.5 per second, shown as 62. Until ten have
    // passed the former rate stays on screen.
    if (frameCount >= 10) {
        // An interval of no time has no finite rate; it shows 0.
        double rate = accumTime > 0.0f ? std::floor(1.0 / (double(accumTime) / double(frameCount))) : 0.0;
        // Clamped before the cast, since converting a double outside the int range is undefined.
        fps = rate >= 2147483647.0 ? 2147483647 : static_cast<int>(rate);
        accumTime = 0;
        frameCount = 0;
    }
    Zemble::GUI::Label(Zemble::Rect(0, H - 2 * h, w, h), "fps: " + std::to_string(fps));
}

} // namespace Takrel
