/*
 * Lets scripts size, rotate, set the initial speed of and play a Fazhen component. The methods
 * bind directly, so this layer enforces no order between the setters and Play.
 */
#include "actors/components/Fazhen.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Fazhen".
class FazhenWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(FazhenWrap);

void FazhenWrap::Register(ZLua::LuaState& state) {
    using Takrel::Fazhen;
    ZLua::ClassBuilder<Fazhen, Zemble::ScriptBehaviour>(state, "Fazhen")
        .Method<&Fazhen::SetSize>("SetSize")
        .Method<&Fazhen::SetRotateY>("SetRotateY")
        .Method<&Fazhen::SetInitSpeed>("SetInitSpeed")
        .Method<&Fazhen::Play>("Play")
        .End();
}
