/*
 * Publishes the recorder as a static Lua library with two start and two stop functions. Both start
 * functions share one template, which differs only in the host function it calls and the name used
 * in errors.
 */
#include "scripting/bindings/Takrel_AudioRecorderWrap.h"

#include "framework/native/AudioRecorder.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaStack.h"
#include "scripting/bindings/NativeCallbackTypes.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioRecorderWrap);

namespace {

using Takrel::AudioRecorder;
using ZLua::LuaStack;

// Start([complete]) and StartRecorder([complete]): no completion clears the current one.
template <bool (*Host)(const AudioRecorder::Complete&), ZLua::Name N>
int StartWith(lua_State* L) {
    int n = lua_gettop(L);
    if (n != 0 && n != 1) LuaStack::ThrowInvalidMethod(L, "Takrel.AudioRecorder", N.text);
    // The host's bool becomes the single Lua result, so scripts can test whether recording
    // started.
    bool started = Host(n == 1 ? ZLua::StackTraits<AudioRecorder::Complete>::Check(L, 1) : nullptr);
    lua_pushboolean(L, started);
    return 1;
}

} // namespace

void Takrel_AudioRecorderWrap::Register(ZLua::LuaState& state) {
    // Installed before the table is built, as in the AudioGVoice binding.
    NativeCallbackTypes::Install();
    ZLua::StaticLibraryBuilder(state, "Takrel.AudioRecorder", "AudioRecorder")
        .Function<&StartWith<&AudioRecorder::Start, "Start">>("Start")
        .Method<&AudioRecorder::Stop>("Stop")
        .Function<&StartWith<&AudioRecorder::StartRecorder, "StartRecorder">>("StartRecorder")
        .Method<&AudioRecorder::StopRecorder>("StopRecorder")
        .End();
}
