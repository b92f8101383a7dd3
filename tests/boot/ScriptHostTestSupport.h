#pragma once
// The script host's test world: temporary streaming and persistent folders, Lua bundles packed
// by the bundle packer from scripts the test writes, a GameRoot with its loader and a real Lua
// state with the bootstrap's bindings.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "BootTestSupport.h"
#include "boot/EncryptMgr.h"
#include "boot/GameRoot.h"
#include "boot/LuaBundleLoader.h"
#include "framework/assets/StreamingAssets.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Hash128.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "scripting/bindings/EncryptMgrWrap.h"
#include "scripting/bindings/GameRootWrap.h"
#include "scripting/bindings/Takrel_StreamingAssetsWrap.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace boottest {

namespace fs = std::filesystem;

// Packs the scripts (path under Assets/Game/LuaBundle/ -> source) into `out` and returns the
// Lua manifest's bundle hashes by bundle name.
inline std::map<std::string, std::string> PackLua(const std::string& work, const std::string& out,
                                                  const std::map<std::string, std::string>& scripts) {
    std::error_code ec;
    fs::remove_all(work, ec);
    for (const auto& [path, source] : scripts) WriteText(work + "/Assets/Game/LuaBundle/" + path, source);
    Packer::PackResult result = Packer::BundlePacker().Pack(work, out);
    EXPECT_TRUE(result.ok) << result.error;
    std::map<std::string, std::string> hashes;
    std::string folder = out + "/AssetBundle/LuaAssetBundle/lua";
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        size_t dash = name.rfind('-');
        hashes["lua/" + name.substr(0, dash)] = name.substr(dash + 1);
    }
    return hashes;
}

class ScriptHostWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader's progress lines are development log lines.
        debugBuild = Zemble::Debug::isDebugBuild();
        Zemble::Debug::SetDebugBuild(true);
        Zemble::Application::SetStreamingAssetsPath(dir / "streaming");
        Zemble::Application::SetPersistentDataPath(dir / "persistent");
        Takrel::StreamingAssets::Reset();
        EncryptMgr::Reset();
        EncryptMgr::SetKeyText("");
        auto* go = Zemble::GameObject::Create("GameRoot");
        root = go->AddComponent<GameRoot>();
    }
    void TearDown() override {
        if (state) state->Dispose();
        state.reset();
        if (root) root->luaLoader.reset();
        EncryptMgr::Reset();
        Zemble::Application::SetStreamingAssetsPath("");
        Zemble::Application::SetPersistentDataPath("");
        Takrel::StreamingAssets::Reset();
        Zemble::Debug::SetDebugBuild(debugBuild);
    }
    bool debugBuild = true;

    std::string Streaming() const { return Zemble::Application::streamingAssetsPath(); }
    std::string Persistent() const { return Zemble::Application::persistentDataPath(); }
    std::string ShippedBundle(const std::string& name, const std::string& hash) const {
        return Streaming() + "/AssetBundle/LuaAssetBundle/" + name + "-" + hash;
    }
    std::string CacheFolder() const { return Persistent() + "/BundleCache/LuaAssetBundle"; }

    // A new loader on the root and a new state with the bootstrap's bindings, then the bootstrap.
    void StartHost(bool setup = true) {
        if (state) state->Dispose();
        state.reset();
        root->luaLoader.reset();
        root->luaLoader = std::make_unique<LuaBundleLoader>();
        state = std::make_unique<ZLua::LuaState>();
        state->BeginModule(nullptr);
        EncryptMgrWrap::Register(*state);
        GameRootWrap::Register(*state);
        Takrel_StreamingAssetsWrap::Register(*state);
        state->EndModule();
        state->SetGlobal("AddLuaBundle", &GameRoot::AddLuaBundle);
        state->Start();
        if (setup) loader().SetupLuaLookup(*state);
    }
    LuaBundleLoader& loader() { return *root->luaLoader; }

    // Runs a chunk and gives the global `result` as text ("error: ..." on a Lua error).
    std::string Run(const std::string& code) {
        try {
            state->DoString(code, "=test");
        } catch (const ZLua::LuaException& e) {
            return std::string("error: ") + e.what();
        }
        lua_getglobal(state->L(), "result");
        const char* text = lua_tostring(state->L(), -1);
        std::string value = text ? text : "nil";
        lua_pop(state->L(), 1);
        return value;
    }

    Zemble::FrameStepper frames;
    TempDir dir;
    Zemble::Ref<GameRoot> root;
    std::unique_ptr<ZLua::LuaState> state;
};

} // namespace boottest
