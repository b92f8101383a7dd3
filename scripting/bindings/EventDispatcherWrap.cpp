/*
 * Makes the event dispatcher a Lua class, with its notification methods, its callback fields and
 * its shared instance. All of them bind directly to EventDispatcher, so scripts assign the
 * callbacks on the same object whose methods they can call.
 */
#include "scripting/bindings/EventDispatcherWrap.h"

#include "boot/events/EventDispatcher.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(EventDispatcherWrap);

void EventDispatcherWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using E = EventDispatcher;
    // Methods and callback fields match by name, though the word order differs:
    // OnGameObjAttachEnable goes with EnableGameObjAttachFunc. A new event needs both entries to
    // be reachable from Lua in the same way. Instance has a setter here, so scripts can replace it
    // as well as read it.
    ClassBuilder<E, Zemble::ScriptBehaviour>(state, "EventDispatcher")
        .Method<&E::OnGameObjAttachEnable>("OnGameObjAttachEnable")
        .Method<&E::OnGameObjAttachDisable>("OnGameObjAttachDisable")
        .Method<&E::OnGameObjAttachDestroyed>("OnGameObjAttachDestroyed")
        .Method<&E::OnLoadRawImageEnable>("OnLoadRawImageEnable")
        .Method<&E::OnLoadRawImageDisable>("OnLoadRawImageDisable")
        .Method<&E::OnLoadRawImageDestroy>("OnLoadRawImageDestroy")
        .Method<&E::OnProjectileSingleEffect>("OnProjectileSingleEffect")
        .Method<&E::OnUIMouseClickEffect>("OnUIMouseClickEffect")
        .StaticProperty<&E::Instance, &E::SetInstance>("Instance")
        .Field<&E::EnableGameObjAttachFunc>("EnableGameObjAttachFunc")
        .Field<&E::DisableGameObjAttachFunc>("DisableGameObjAttachFunc")
        .Field<&E::DestroyGameObjAttachFunc>("DestroyGameObjAttachFunc")
        .Field<&E::EnableLoadRawImageFunc>("EnableLoadRawImageFunc")
        .Field<&E::DisableLoadRawImageFunc>("DisableLoadRawImageFunc")
        .Field<&E::DestroyLoadRawImageFunc>("DestroyLoadRawImageFunc")
        .Field<&E::ProjectileSingleEffectFunc>("ProjectileSingleEffectFunc")
        .Field<&E::UIMouseClickEffectFunc>("UIMouseClickEffectFunc")
        .End();
}
