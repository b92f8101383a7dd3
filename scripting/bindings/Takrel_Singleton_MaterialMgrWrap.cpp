#include "render/materials/MaterialMgr.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Takrel.Singleton_MaterialMgr".
class Takrel_Singleton_MaterialMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_Singleton_MaterialMgrWrap);

namespace {
// The process-wide manager lives for the process, so Lua borrows it.
MaterialMgr* Instance() { return &MaterialMgr::Instance(); }
} // namespace

void Takrel_Singleton_MaterialMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Holder = Takrel::Singleton<MaterialMgr>;
    // New makes a holder of no use of its own; scripts use Instance.
    ClassBuilder<Holder>(state, "Takrel.Singleton<MaterialMgr>", "Singleton_MaterialMgr")
        .Constructors<Ctor<>>()
        .StaticProperty<&Instance>("Instance")
        .End();
}
