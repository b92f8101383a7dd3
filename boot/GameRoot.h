#pragma once
// The first engine component: it owns the Lua state and drives the script host. This holds
// what the script host's bootstrap and the scripts' loader calls need; start-up, the frame
// work and restart join it here.
#include <lua.hpp>

#include <memory>
#include <string>

#include "boot/LuaBundleLoader.h"
#include "platform/engine/ScriptBehaviour.h"

class GameRoot : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GameRoot, Zemble::ScriptBehaviour)
public:
    // The live root (set at creation, cleared on destroy); null otherwise.
    static GameRoot* Instance();

    // The file loader of the current Lua state; null between a restart and the next start.
    std::unique_ptr<LuaBundleLoader> luaLoader;

    // Script-facing members over the loader. With no root or no loader they raise
    // InvalidOperationException (a Lua error for the scripts).
    static bool IsLuaFileExist(const std::string& name);
    static std::string GetAliasResPath(const std::string& path);
    void PruneLuaBundles();
    void OverrideLuaBundle(const std::string& luaFile, const std::string& bundlePath);

    // The Lua global "AddLuaBundle"(luaFile, bundlePath): adds a mapping to the live root's
    // loader; no results.
    static int AddLuaBundle(lua_State* L);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static LuaBundleLoader& Loader();
};
