#include <string>

#include "devtools/DebugRuntimeGUI.h"
#include "devtools/DebugRuntimeIcon.h"
#include "devtools/RuntimeGUIBlock.h"
#include "devtools/RuntimeGUIMgr.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "RuntimeGUIMgr".
class RuntimeGUIMgrWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(RuntimeGUIMgrWrap);

namespace {
RuntimeGUIMgr& Self(RuntimeGUIMgr* mgr) {
    if (!mgr) ZLua::LuaStack::ThrowNullReference();
    return *mgr;
}
// The manager's windows have no Lua class: scripts only hold them and hand them back.
DebugRuntimeGUI* GetDebugGUI(RuntimeGUIMgr* mgr) { return &Self(mgr).GetDebugGUI(); }
RuntimeGUIBlock* GetGUIBlock(RuntimeGUIMgr* mgr) { return &Self(mgr).GetGUIBlock(); }
DebugRuntimeIcon* GetDebugGuiIcon(RuntimeGUIMgr* mgr) { return &Self(mgr).GetDebugGuiIcon(); }
// Static on the host, a method for the scripts.
std::string GetDataPath(RuntimeGUIMgr* mgr) { return Self(mgr).GetDataPath(); }
} // namespace

void RuntimeGUIMgrWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    // Based on the singleton holder (registered later, in Takrel), whose Instance is the
    // process-wide manager; New makes a second manager that nothing else sees.
    ClassBuilder<RuntimeGUIMgr, Takrel::Singleton<RuntimeGUIMgr>, NilAsFalse>(state, "RuntimeGUIMgr")
        .Method<&RuntimeGUIMgr::IsGUIOpening>("IsGUIOpening")
        .Method<&RuntimeGUIMgr::Init>("Init")
        .Method<&RuntimeGUIMgr::OnGameStop>("OnGameStop")
        .Method<&RuntimeGUIMgr::OnApplicationQuit>("OnApplicationQuit")
        .Method<&RuntimeGUIMgr::ForceOpenGUI>("ForceOpenGUI")
        .Method<&GetDataPath>("GetDataPath")
        .Method<&RuntimeGUIMgr::IsUseLocalLuaFile>("IsUseLocalLuaFile")
        .Method<&RuntimeGUIMgr::IsDebugLuaAB>("IsDebugLuaAB")
        .Method<&RuntimeGUIMgr::GetCurUseSVNTime>("GetCurUseSVNTime")
        .Method<&RuntimeGUIMgr::GetNewSVNTime>("GetNewSVNTime")
        .Method<&RuntimeGUIMgr::GetGameSpeed>("GetGameSpeed")
        .Method<&RuntimeGUIMgr::TryOpenLuaProfiler>("TryOpenLuaProfiler")
        .Method<&RuntimeGUIMgr::ShowLoginWindow>("ShowLoginWindow")
        .Method<&RuntimeGUIMgr::SetLoadObjectCallback>("SetLoadObjectCallback")
        .Method<&RuntimeGUIMgr::OnLoadObject>("OnLoadObject")
        .Method<&RuntimeGUIMgr::ShowResourceRecorderWindow>("ShowResourceRecorderWindow")
        .Method<&GetDebugGUI>("GetDebugGUI")
        .Method<&GetGUIBlock>("GetGUIBlock")
        .Method<&GetDebugGuiIcon>("GetDebugGuiIcon")
        .Method<&RuntimeGUIMgr::DelAllCache>("DelAllCache")
        .Method<&RuntimeGUIMgr::OnGUI>("OnGUI")
        .Method<&RuntimeGUIMgr::Update>("Update")
        .Constructors<Ctor<>>()
        .End();
}
