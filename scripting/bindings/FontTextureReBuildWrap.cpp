#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/FontTextureReBuild.h"

// Lua class "FontTextureReBuild".
class FontTextureReBuildWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(FontTextureReBuildWrap);

void FontTextureReBuildWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using F = FontTextureReBuild;
    // The base is registered later, in Takrel; the layer links the two classes then.
    ClassBuilder<F, Takrel::Singleton<FontTextureReBuild>>(state, "FontTextureReBuild")
        .Method<&F::OnGameStop>("OnGameStop")
        .Method<&F::SetIsOpen>("SetIsOpen")
        .Method<&F::SetCanRefresh>("SetCanRefresh")
        .Method<&F::Update>("Update")
        .Constructors<Ctor<>>()
        .End();
}
