#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/FontTextureReBuild.h"

// Lua class "Takrel.Singleton_FontTextureReBuild".
class Takrel_Singleton_FontTextureReBuildWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_Singleton_FontTextureReBuildWrap);

namespace {
// The shared service lives for the process, so Lua borrows it; it is pushed as what it is.
FontTextureReBuild* Instance() { return &FontTextureReBuild::Instance(); }
} // namespace

void Takrel_Singleton_FontTextureReBuildWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Holder = Takrel::Singleton<FontTextureReBuild>;
    // New makes a bare holder, neither a service nor the shared instance.
    ClassBuilder<Holder>(state, "Takrel.Singleton<FontTextureReBuild>", "Singleton_FontTextureReBuild")
        .Constructors<Ctor<>>()
        .StaticProperty<&Instance>("Instance")
        .End();
}
