#include "boot/GameRoot.h"

#include "platform/engine/Errors.h"
#include "platform/engine/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(GameRoot)

namespace {
GameRoot* instance = nullptr;
}

GameRoot* GameRoot::Instance() { return instance; }

void GameRoot::Awake() {
    instance = this;
    Zemble::Object::DontDestroyOnLoad(gameObject());
}

void GameRoot::OnDestroy() {
    if (instance == this) instance = nullptr;
}

LuaBundleLoader& GameRoot::Loader() {
    if (!instance) throw Zemble::InvalidOperationException("GameRoot is not running");
    if (!instance->luaLoader) throw Zemble::InvalidOperationException("GameRoot has no Lua loader (restarting)");
    return *instance->luaLoader;
}

bool GameRoot::IsLuaFileExist(const std::string& name) { return Loader().HasLuaFile(name); }

std::string GameRoot::GetAliasResPath(const std::string& path) { return Loader().GetAliasName(path); }

void GameRoot::PruneLuaBundles() {
    if (!luaLoader) throw Zemble::InvalidOperationException("GameRoot has no Lua loader (restarting)");
    luaLoader->UnloadAllBundles();
}

void GameRoot::OverrideLuaBundle(const std::string& luaFile, const std::string& bundlePath) {
    if (!luaLoader) throw Zemble::InvalidOperationException("GameRoot has no Lua loader (restarting)");
    luaLoader->RemapLuaBundle(luaFile, bundlePath);
}

int GameRoot::AddLuaBundle(lua_State* L) {
    const char* luaFile = luaL_checkstring(L, 1);
    const char* bundlePath = luaL_checkstring(L, 2);
    bool added = false;
    {
        if (instance && instance->luaLoader) {
            instance->luaLoader->AddLuaBundle(luaFile, bundlePath);
            added = true;
        }
    }
    if (!added) return luaL_error(L, "AddLuaBundle: GameRoot has no Lua loader");
    return 0;
}
