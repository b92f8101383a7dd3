#include "actors/components/ListenTrigger.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "scripting/registry/HostDelegates.h"

// Lua class "ListenTrigger".
class ListenTriggerWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ListenTriggerWrap);

namespace {

using Takrel::ListenTrigger;
using Delegate = ::ListenTrigger_TriggerEnterDelegate;

// The field holds the host's callback type; scripts hand it a Lua function or a delegate made by
// ListenTrigger.TriggerEnterDelegate, which the stored callback calls.
void SetTriggerEnter(ListenTrigger* self, Delegate d) {
    if (d) self->triggerenter = [d](Zemble::GameObject* go) { d(go); };
    else self->triggerenter = nullptr;
}
ListenTrigger::TriggerEnterDelegate GetTriggerEnter(ListenTrigger* self) { return self->triggerenter; }

} // namespace

void ListenTriggerWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<ListenTrigger, Zemble::ScriptBehaviour>(state, "ListenTrigger")
        .Property<&GetTriggerEnter, &SetTriggerEnter>("triggerenter")
        .End();
}
