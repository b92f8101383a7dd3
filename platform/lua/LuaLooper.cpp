/*
 * Looks up the three script functions once, in SetLuaState, and calls them through CallSafely as
 * the engine's frame callbacks arrive. The scripts must therefore have defined the globals by
 * then, and a global reassigned later is not picked up until SetLuaState runs again.
 */
#include "platform/lua/LuaLooper.h"

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Time.h"
#include "platform/lua/LuaDebug.h"
#include "platform/lua/LuaState.h"

namespace ZLua {

void LuaLooper::SetLuaState(LuaState* state) {
    state_ = state;
    update_ = state ? state->GetFunction("Update", false) : nullptr;
    lateUpdate_ = state ? state->GetFunction("LateUpdate", false) : nullptr;
    fixedUpdate_ = state ? state->GetFunction("FixedUpdate", false) : nullptr;
}

void LuaLooper::CallSafely(const std::shared_ptr<LuaFunction>& fn, int args, float a, float b) {
    if (!fn || !fn->IsAlive()) return;
    try {
        fn->BeginPCall();
        if (args > 0) fn->Push(a);
        if (args > 1) fn->Push(b);
        fn->PCall();
        fn->EndPCall();
    } catch (const Zemble::Exception& e) {
        // A failed PCall has already ended the call and restored the stack before throwing, so
        // logging is all that is left.
        LuaDebug::LogError(e.what());
    }
}

void LuaLooper::Update() { CallSafely(update_, 2, Zemble::Time::deltaTime(), Zemble::Time::unscaledDeltaTime()); }
void LuaLooper::LateUpdate() { CallSafely(lateUpdate_, 0, 0, 0); }
void LuaLooper::FixedUpdate() { FixedStep(); }
void LuaLooper::FixedStep() { CallSafely(fixedUpdate_, 1, Zemble::Time::fixedDeltaTime(), 0); }

void LuaLooper::OnDestroy() {
    update_.reset();
    lateUpdate_.reset();
    fixedUpdate_.reset();
    state_ = nullptr;
}

ZEMBLE_REGISTER_COMPONENT(LuaLooper)

} // namespace ZLua
