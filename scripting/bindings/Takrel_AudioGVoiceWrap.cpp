/*
 * Publishes the voice-message functions as a static Lua library. Functions with optional trailing
 * arguments read the Lua stack by hand, check the argument count first and then call the host with
 * defaults filled in. The rest bind directly. Callbacks are read as AudioGVoice::Complete, and
 * Register installs the native callback types before it builds the table.
 */
#include "scripting/bindings/Takrel_AudioGVoiceWrap.h"

#include "framework/native/AudioGVoice.h"
#include "platform/lua/Bind.h"
#include "platform/lua/LuaStack.h"
#include "scripting/bindings/NativeCallbackTypes.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioGVoiceWrap);

namespace {

using Takrel::AudioGVoice;
using Takrel::JavaText;
using ZLua::LuaStack;

// Shared by the registration and the argument-count errors, so both show the same library name.
constexpr const char* kFullName = "Takrel.AudioGVoice";

JavaText Text(lua_State* L, int i) { return ZLua::StackTraits<JavaText>::Check(L, i); }
AudioGVoice::Complete Completion(lua_State* L, int i) { return ZLua::StackTraits<AudioGVoice::Complete>::Check(L, i); }

// The members with optional trailing parameters choose their form by the count alone; the
// missing values take the host's defaults.
int InitFeesVoice(lua_State* L) {
    // Being a library function there is no self, so slot 1 is appID. Four arguments supply
    // serverInfo but leave language at 0 and complete null; a completion can be given only by also
    // passing the two before it.
    int n = lua_gettop(L);
    if (n < 3 || n > 6) LuaStack::ThrowInvalidMethod(L, kFullName, "InitFeesVoice");
    JavaText appID = Text(L, 1), appKey = Text(L, 2), openID = Text(L, 3);
    JavaText serverInfo = n >= 4 ? Text(L, 4) : JavaText(std::string());
    std::int32_t language = n >= 5 ? LuaStack::CheckInt32(L, 5) : 0;
    AudioGVoice::Complete complete = n >= 6 ? Completion(L, 6) : nullptr;
    AudioGVoice::InitFeesVoice(appID, appKey, openID, serverInfo, language, complete);
    return 0;
}

int SpeechToText(lua_State* L) {
    int n = lua_gettop(L);
    if (n != 1 && n != 2) LuaStack::ThrowInvalidMethod(L, kFullName, "SpeechToText");
    JavaText fileID = Text(L, 1);
    // The count decides, not the value: an explicit nil in slot 2 makes n equal 2 and is handed to
    // the callback check.
    AudioGVoice::SpeechToText(fileID, n == 2 ? Completion(L, 2) : nullptr);
    return 0;
}

int StopRecorder(lua_State* L) {
    int n = lua_gettop(L);
    if (n != 0 && n != 1) LuaStack::ThrowInvalidMethod(L, kFullName, "StopRecorder");
    // With no argument the host receives a null completion.
    AudioGVoice::StopRecorder(n == 1 ? Completion(L, 1) : nullptr);
    return 0;
}

int StartPlay(lua_State* L) {
    int n = lua_gettop(L);
    if (n != 1 && n != 2) LuaStack::ThrowInvalidMethod(L, kFullName, "StartPlay");
    JavaText fileID = Text(L, 1);
    AudioGVoice::StartPlay(fileID, n == 2 ? Completion(L, 2) : nullptr);
    return 0;
}

} // namespace

void Takrel_AudioGVoiceWrap::Register(ZLua::LuaState& state) {
    // The recorder binding makes the same call, so Install has to tolerate being run more than
    // once.
    NativeCallbackTypes::Install();
    ZLua::StaticLibraryBuilder(state, kFullName, "AudioGVoice")
        .Function<&InitFeesVoice>("InitFeesVoice")
        .Function<&SpeechToText>("SpeechToText")
        .Method<&AudioGVoice::StartRecorder>("StartRecorder")
        .Method<&AudioGVoice::StartRecorder2>("StartRecorder2")
        .Function<&StopRecorder>("StopRecorder")
        .Function<&StartPlay>("StartPlay")
        .Method<&AudioGVoice::StopPlay>("StopPlay")
        .End();
}
