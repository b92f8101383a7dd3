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

// The field holds the delegate as given (a Lua function assigned becomes one), so reading it
// back gives the same delegate.
void SetTriggerEnter(ListenTrigger* self, Delegate d) { self->triggerenter = std::move(d); }
Delegate GetTriggerEnter(ListenTrigger* self) { return self->triggerenter; }

} // namespace

void ListenTriggerWrap::Register(ZLua::LuaState& state) {
    ZLua::ClassBuilder<ListenTrigger, Zemble::ScriptBehaviour>(state, "ListenTrigger")
        .Property<&GetTriggerEnter, &SetTriggerEnter>("triggerenter")
        .End();
}
