/*
 * Collects the changed Lua modules through DeveloperHotupdate's scan and hands them to the scripts
 * as one text in a single call. Both tools use the same table of file times, so a change picked up
 * by one is not reported to the other until the file changes again.
 */
#include "devtools/DeveloperQuickRestart.h"

#include "boot/GameRoot.h"
#include "devtools/DeveloperHotupdate.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"

using Zemble::Debug;

std::string DeveloperQuickRestart::JoinModules(const std::vector<std::string>& modules) {
    std::string joined;
    for (std::string module : modules) {
        for (char& c : module)
            if (c == '/') c = '.';
        // The bar follows each name, the last one included, so one module "a/b" gives "a.b|".
        joined += module + "|";
    }
    return joined;
}

void DeveloperQuickRestart::Restart() {
    if (!Zemble::Application::isPlaying()) return;
    GameRoot* root = GameRoot::Instance();
    if (!root || !root->LuaState()) return;
    Debug::Log("Start Hotupdate");
    std::vector<std::string> modules;
    DeveloperHotupdate::GetNeedUpdateList(modules);
    // An empty module list does not stop the restart, unlike the hot update.
    auto function = root->LuaState()->GetFunction("ExecuteQuickRestart", false);
    if (!function) {
        Debug::Log("QuickRestart Fail");
        return;
    }
    try {
        function->Call(JoinModules(modules));
    } catch (const ZLua::LuaException&) {
        Debug::LogError("QuickRestart Error");
        throw;
    }
    Debug::Log("QuickRestart Succ");
}
