/*
 * Lets scripts start, query and stop movement on a CurveMove component. The four methods bind
 * directly, and the Lua names repeat the C++ spelling, so scripts must call IsMoveing as written.
 */
#include "actors/components/CurveMove.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CurveMove".
class CurveMoveWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CurveMoveWrap);

void CurveMoveWrap::Register(ZLua::LuaState& state) {
    using Takrel::CurveMove;
    ZLua::ClassBuilder<CurveMove, Zemble::ScriptBehaviour>(state, "CurveMove")
        .Method<&CurveMove::MoveTo>("MoveTo")
        .Method<&CurveMove::Move>("Move")
        .Method<&CurveMove::IsMoveing>("IsMoveing")
        .Method<&CurveMove::StopMove>("StopMove")
        .End();
}
