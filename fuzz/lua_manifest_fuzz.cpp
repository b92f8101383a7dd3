// The Lua bundle manifest ("LuaAssetBundle.lua" in the bundle cache) as the bootstrap reads it:
// a Lua chunk returning {bundleInfos = {[name] = {hash =, deps = {...}}}}. Each input is the
// cached manifest of a fresh state; Lua errors are answers. The chunk runs on an instruction
// budget with the compiler off, so a manifest that loops ends as an error, not a hang.
#include <lua.hpp>

#include <memory>

#include "boot/GameRoot.h"
#include "boot/LuaBundleLoader.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/core/Application.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "scripting/bindings/EncryptMgrWrap.h"
#include "scripting/bindings/GameRootWrap.h"
#include "scripting/bindings/Takrel_StreamingAssetsWrap.h"

namespace {

void Budget(lua_State* L, lua_Debug*) { luaL_error(L, "instruction budget spent"); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    Zemble::Application::SetStreamingAssetsPath((FuzzSupport::Scratch() / "streaming").string());
    Zemble::Application::SetPersistentDataPath((FuzzSupport::Scratch() / "persistent").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::WriteFile(FuzzSupport::Scratch() / "persistent/BundleCache/LuaAssetBundle/LuaAssetBundle.lua", data, size);
    auto loader = std::make_unique<LuaBundleLoader>();
    auto state = std::make_unique<ZLua::LuaState>();
    state->BeginModule(nullptr);
    EncryptMgrWrap::Register(*state);
    GameRootWrap::Register(*state);
    Takrel_StreamingAssetsWrap::Register(*state);
    state->EndModule();
    state->Start();
    luaJIT_setmode(state->L(), 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    lua_sethook(state->L(), Budget, LUA_MASKCOUNT, 1000000);
    try {
        loader->SetupLuaLookup(*state);
        for (const auto& [key, bundle] : loader->BundleOfKey()) loader->HasLuaFile(key);
    } catch (const ZLua::LuaException&) {
    }
    lua_sethook(state->L(), nullptr, 0, 0);
    state->Dispose();
    return 0;
}
