/*
 * Exposes Takrel::ActorAttachment to Lua, so that scripts can look up attach points and add, query
 * or remove mounts on an actor. Register binds the component's own members with no adapter
 * functions in between, so their C++ signatures are what scripts have to match.
 */
#include "actors/components/ActorAttachment.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ActorAttachment".
class ActorAttachmentWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ActorAttachmentWrap);

void ActorAttachmentWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = Takrel::ActorAttachment;
    // "Prof" is bound with a getter and no setter, so scripts can read it but not assign it.
    ClassBuilder<A, Zemble::ScriptBehaviour>(state, "ActorAttachment")
        .Method<&A::GetAttachPoint>("GetAttachPoint")
        .Method<&A::HasMount>("HasMount")
        .Method<&A::GetMount>("GetMount")
        .Method<&A::SetMountUpTriggerEnable>("SetMountUpTriggerEnable")
        .Method<&A::AddMount>("AddMount")
        .Method<&A::AddFightMount>("AddFightMount")
        .Method<&A::RemoveMount>("RemoveMount")
        .Method<&A::JumpUp>("JumpUp")
        .Property<&A::Prof>("Prof")
        .End();
}
