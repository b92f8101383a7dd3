#include "framework/ui/effects/UIGrayscale.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UIGrayscale".
class Takrel_UIGrayscaleWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_UIGrayscaleWrap);

void Takrel_UIGrayscaleWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using G = Takrel::UIGrayscale;
    ClassBuilder<G, Zemble::ScriptBehaviour, NilAsFalse>(state, "Takrel.UIGrayscale")
        .Property<&G::GrayScale, &G::SetGrayScale>("GrayScale")
        .End();
}
