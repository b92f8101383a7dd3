#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "render/environment/scene/UI3DShadow.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UI3DShadow".
class UI3DShadowWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UI3DShadowWrap);

void UI3DShadowWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using U = Vesk::Rendering::UI3DShadow;
    ClassBuilder<U, Zemble::ScriptBehaviour>(state, "UI3DShadow")
        .Method<&U::SetTarget>("SetTarget")
        .End();
}
