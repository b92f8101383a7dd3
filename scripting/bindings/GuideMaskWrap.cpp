#include "platform/engine/render/Camera.h"
#include "platform/lua/Bind.h"
#include "platform/ui/RectTransform.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/GuideMask.h"

// Lua class "GuideMask".
class GuideMaskWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(GuideMaskWrap);

void GuideMaskWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using G = GuideMask;
    ClassBuilder<G, Zemble::ScriptBehaviour>(state, "GuideMask")
        .Method<&G::DoChangeEffect>("DoChangeEffect")
        .StaticProperty<&G::Instance, &G::SetInstance>("Instance")
        .Field<&G::ChangeSpeed>("ChangeSpeed")
        .Field<&G::Acceleration>("Acceleration")
        .Field<&G::waitTime>("waitTime")
        .Field<&G::uiRect>("uiRect")
        .Field<&G::cam>("cam")
        .Field<&G::rootRect>("rootRect")
        .End();
}
