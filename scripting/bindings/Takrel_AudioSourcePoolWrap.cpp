/*
 * Exposes the audio source pool to Lua as a constructible class. Scripts can build one from two
 * transforms; this binding registers no methods, fields or properties on it.
 */
#include "scripting/bindings/Takrel_AudioSourcePoolWrap.h"

#include "framework/core/AudioSourcePool.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioSourcePoolWrap);

void Takrel_AudioSourcePoolWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::AudioSourcePool;
    ClassBuilder<AudioSourcePool, void, NilAsFalse>(state, "Takrel.AudioSourcePool")
        .Constructors<Ctor<Zemble::Transform*, Zemble::Transform*>>()
        .End();
}
