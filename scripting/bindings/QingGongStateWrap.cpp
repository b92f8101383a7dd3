/*
 * Publishes the QingGongState values to Lua as an enum. Each name is paired with its C++
 * enumerator rather than a number, so reordering the enumerators cannot mismatch them; a new one
 * needs its own line here.
 */
#include "scripting/bindings/QingGongStateWrap.h"

#include "actors/movement/QingGongState.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(QingGongStateWrap);

void QingGongStateWrap::Register(ZLua::LuaState& state) {
    using Takrel::QingGongState;
    ZLua::EnumBuilder<QingGongState>(state, "QingGongState")
        .Value("None", QingGongState::None)
        .Value("Up", QingGongState::Up)
        .Value("Down", QingGongState::Down)
        .Value("ReadyToGround", QingGongState::ReadyToGround)
        .Value("OnGround", QingGongState::OnGround)
        .Value("Stop", QingGongState::Stop)
        .End();
}
