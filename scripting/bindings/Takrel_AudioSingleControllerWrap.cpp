/*
 * Exposes the controller for one audio sub-item to Lua, with a constructor and the playback
 * members shared by name with the sequence and dummy controllers. IsPlaying and LeftTime have
 * getters only, so their state changes through the methods and not by assignment.
 */
#include "scripting/bindings/Takrel_AudioSingleControllerWrap.h"

#include <vector>

#include "framework/core/AudioItem.h"
#include "framework/core/AudioSingleController.h"
#include "framework/core/AudioSourcePool.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioSingleControllerWrap);

void Takrel_AudioSingleControllerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::AudioSingleController;
    using Takrel::AudioItem;
    using Takrel::AudioSourcePool;
    using Takrel::AudioSubItem;
    // New expects pool, item, one sub-item and a bool, in that order; there is no AudioSource
    // argument as in the sequence controller. Only this one constructor form is listed, so the
    // bool has no default here.
    ClassBuilder<AudioSingleController, void, NilAsFalse>(state, "Takrel.AudioSingleController")
        .ToString()
        .Method<&AudioSingleController::WaitFinish>("WaitFinish")
        .Method<&AudioSingleController::Stop>("Stop")
        .Method<&AudioSingleController::SetPosition>("SetPosition")
        .Method<&AudioSingleController::SetTransform>("SetTransform")
        .Method<&AudioSingleController::Play>("Play")
        .Method<&AudioSingleController::Update>("Update")
        .Method<&AudioSingleController::FinshAudio>("FinshAudio")
        .Constructors<Ctor<std::shared_ptr<AudioSourcePool>, AudioItem*, AudioSubItem, bool>>()
        .Property<&AudioSingleController::IsPlaying>("IsPlaying")
        .Property<&AudioSingleController::LeftTime>("LeftTime")
        .End();
}
