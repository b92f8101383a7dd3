#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/OverrideOrderGroupMgr.h"

// Lua class "Takrel.Singleton_OverrideOrderGroupMgr".
class Takrel_Singleton_OverrideOrderGroupMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_Singleton_OverrideOrderGroupMgrWrap);

namespace {
// The process-wide manager lives for the process, so Lua borrows it.
OverrideOrderGroupMgr* Instance() { return &OverrideOrderGroupMgr::Instance(); }
} // namespace

void Takrel_Singleton_OverrideOrderGroupMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Holder = Takrel::Singleton<OverrideOrderGroupMgr>;
    // New makes a holder of no use of its own; scripts use Instance.
    ClassBuilder<Holder>(state, "Takrel.Singleton<OverrideOrderGroupMgr>", "Singleton_OverrideOrderGroupMgr")
        .Constructors<Ctor<>>()
        .StaticProperty<&Instance>("Instance")
        .End();
}
