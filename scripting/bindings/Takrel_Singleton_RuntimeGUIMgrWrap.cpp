#include "devtools/RuntimeGUIMgr.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Singleton_RuntimeGUIMgr (module Takrel)".
class Takrel_Singleton_RuntimeGUIMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_Singleton_RuntimeGUIMgrWrap);

namespace {
// The process-wide manager lives for the process, so Lua borrows it.
RuntimeGUIMgr* Instance() { return &RuntimeGUIMgr::Instance(); }
} // namespace

void Takrel_Singleton_RuntimeGUIMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using Holder = Takrel::Singleton<RuntimeGUIMgr>;
    // New makes a holder of no use of its own; scripts use Instance.
    ClassBuilder<Holder, void, NilAsFalse>(state, "Takrel.Singleton<RuntimeGUIMgr>", "Singleton_RuntimeGUIMgr")
        .Constructors<Ctor<>>()
        .StaticProperty<&Instance>("Instance")
        .End();
}
