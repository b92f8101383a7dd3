/*
 * Exposes AudioItem to Lua on top of ScriptableObject, with playback, reset and validity members
 * and a hand-written New.
 */
#include "scripting/bindings/Takrel_AudioItemWrap.h"

#include "framework/core/AudioItem.h"
#include "framework/core/AudioSourcePool.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioItemWrap);

namespace {

// An engine data asset: New makes a fresh asset instance (volume 1, the rest 0).
int NewItem(lua_State* L) {
    // New takes no arguments; with one or more it raises the invalid-constructor error before an
    // asset is created.
    if (lua_gettop(L) != 0) ZLua::LuaStack::ThrowInvalidCtor(L, "Takrel.AudioItem");
    // The instance comes from the host's own factory and is pushed as a pointer, not as a copied
    // value.
    ZLua::StackTraits<Takrel::AudioItem*>::Push(L, Takrel::AudioItem::New());
    return 1;
}

} // namespace

void Takrel_AudioItemWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::AudioItem;
    ClassBuilder<AudioItem, Zemble::ScriptableObject, NilAsFalse>(state, "Takrel.AudioItem")
        .Method<&AudioItem::Reset>("Reset")
        .Method<&AudioItem::Play>("Play")
        .Method<&AudioItem::IsValid>("IsValid")
        .Function<&NewItem>("New")
        .Property<&AudioItem::Delay>("Delay")
        .End();
}
