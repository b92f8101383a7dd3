#pragma once
// The per-frame pump: an engine component that hands the frame to the scripts, calling the Lua
// globals "Update"(deltaTime, unscaledDeltaTime) in Update, "LateUpdate"() in LateUpdate and
// "FixedUpdate"(fixedDeltaTime) on each of the frame loop's fixed steps (FixedUpdate, which calls
// FixedStep). A missing function is skipped; a Lua error is logged and the next frame runs as usual.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/lua/LuaRef.h"

namespace ZLua {

class LuaState;

class LuaLooper : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(LuaLooper, Zemble::ScriptBehaviour)
public:
    void SetLuaState(LuaState* state);
    LuaState* GetLuaState() const { return state_; }
    void FixedStep();

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CallSafely(const std::shared_ptr<LuaFunction>& fn, int args, float a, float b);
    LuaState* state_ = nullptr;
    std::shared_ptr<LuaFunction> update_, lateUpdate_, fixedUpdate_;
};

} // namespace ZLua
