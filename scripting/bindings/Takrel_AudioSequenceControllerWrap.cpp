/*
 * Exposes the controller that plays a list of audio sub-items to Lua, together with a constructor,
 * so scripts can create one themselves. Its playback members use the same names as the dummy and
 * single controllers, which lets script code treat them alike. Unlike the dummy it also registers
 * ToString.
 */
#include "scripting/bindings/Takrel_AudioSequenceControllerWrap.h"

#include <vector>

#include "framework/core/AudioItem.h"
#include "framework/core/AudioSequenceController.h"
#include "framework/core/AudioSourcePool.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_AudioSequenceControllerWrap);

void Takrel_AudioSequenceControllerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Takrel::AudioSequenceController;
    using Takrel::AudioItem;
    using Takrel::AudioSourcePool;
    using Takrel::AudioSubItem;
    // New expects item, pool, source, then the sub-item list. The single controller's order starts
    // with the pool instead, so the arguments cannot be carried over. The pool comes as a
    // shared_ptr, the item and source as raw pointers.
    ClassBuilder<AudioSequenceController, void, NilAsFalse>(state, "Takrel.AudioSequenceController")
        .ToString()
        .Method<&AudioSequenceController::WaitFinish>("WaitFinish")
        .Method<&AudioSequenceController::Stop>("Stop")
        .Method<&AudioSequenceController::SetPosition>("SetPosition")
        .Method<&AudioSequenceController::SetTransform>("SetTransform")
        .Method<&AudioSequenceController::Play>("Play")
        .Method<&AudioSequenceController::Update>("Update")
        .Method<&AudioSequenceController::FinshAudio>("FinshAudio")
        .Constructors<Ctor<AudioItem*, std::shared_ptr<AudioSourcePool>, Zemble::AudioSource*, std::vector<AudioSubItem>>>()
        .Property<&AudioSequenceController::IsPlaying>("IsPlaying")
        .Property<&AudioSequenceController::LeftTime>("LeftTime")
        .End();
}
