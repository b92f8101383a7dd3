/*
 * Publishes playback by address as a static Lua library with Play and Stop, where Play reads the
 * stack itself to allow an optional completion.
 */
#include "scripting/bindings/Takrel_AudioPlayerWrap.h"

#include "framework/native/AudioPlayer.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaStack.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioPlayerWrap);

namespace {

using Takrel::AudioPlayer;

// Play(uri[, complete]): no completion clears the current one.
int Play(lua_State* L) {
    int n = lua_gettop(L);
    // Counts other than 1 and 2 are rejected before either argument is read, so slot 1 is known to
    // exist below.
    if (n != 1 && n != 2) ZLua::LuaStack::ThrowInvalidMethod(L, "Takrel.AudioPlayer", "Play");
    Takrel::JavaText uri = ZLua::StackTraits<Takrel::JavaText>::Check(L, 1);
    AudioPlayer::Play(uri, n == 2 ? ZLua::StackTraits<Zemble::Action>::Check(L, 2) : nullptr);
    return 0;
}

} // namespace

void Takrel_AudioPlayerWrap::Register(ZLua::LuaState& state) {
    ZLua::StaticLibraryBuilder(state, "Takrel.AudioPlayer", "AudioPlayer")
        .Function<&Play>("Play")
        .Method<&AudioPlayer::Stop>("Stop")
        .End();
}
