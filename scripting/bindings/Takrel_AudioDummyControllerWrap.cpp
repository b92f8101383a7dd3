/*
 * Exposes the dummy audio controller to Lua under the same playback member names as the sequence
 * and single controllers. A script can therefore drive whichever controller it holds with the same
 * calls. IsPlaying and LeftTime are registered with a getter alone.
 */
#include "scripting/bindings/Takrel_AudioDummyControllerWrap.h"

#include "framework/core/AudioDummyController.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioDummyControllerWrap);

// Keep the names in step with the other two controller bindings; the spelling FinshAudio is part
// of the Lua interface.
void Takrel_AudioDummyControllerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::AudioDummyController;
    // No New (the host makes the one shared dummy) and no ToString.
    ClassBuilder<AudioDummyController, void, NilAsFalse>(state, "Takrel.AudioDummyController")
        .Method<&AudioDummyController::WaitFinish>("WaitFinish")
        .Method<&AudioDummyController::Stop>("Stop")
        .Method<&AudioDummyController::SetPosition>("SetPosition")
        .Method<&AudioDummyController::SetTransform>("SetTransform")
        .Method<&AudioDummyController::Play>("Play")
        .Method<&AudioDummyController::Update>("Update")
        .Method<&AudioDummyController::FinshAudio>("FinshAudio")
        .Property<&AudioDummyController::IsPlaying>("IsPlaying")
        .Property<&AudioDummyController::LeftTime>("LeftTime")
        .End();
}
