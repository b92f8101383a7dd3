#include "scripting/bindings/Takrel_Singleton_Takrel_TexturePoolWrap.h"

#include "framework/assets/TexturePool.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_Singleton_Takrel_TexturePoolWrap);

namespace {
// The process-wide pool lives for the process, so Lua borrows it.
Takrel::TexturePool* Instance() { return &Takrel::TexturePool::Instance(); }
} // namespace

void Takrel_Singleton_Takrel_TexturePoolWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Holder = Takrel::Singleton<Takrel::TexturePool>;
    // New makes a holder of no use of its own; scripts use Instance.
    ClassBuilder<Holder, void, NilAsFalse>(state, "Takrel.Singleton<Takrel.TexturePool>", "Singleton_Takrel_TexturePool")
        .Constructors<Ctor<>>()
        .StaticProperty<&Instance>("Instance")
        .End();
}
