#pragma once
// A small packed game for the start-up tests: the test writes its scripts, the bundle packer
// packs them into a temporary streaming-assets folder, scene 0 holds a GameRoot, scene 1 is the
// empty transition scene, and frames are stepped on the engine clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "BootTestSupport.h"
#include "ScriptHostTestSupport.h"
#include "boot/BootServices.h"
#include "boot/EncryptMgr.h"
#include "boot/events/EventDispatcher.h"
#include "boot/GameRoot.h"
#include "boot/LuaConst.h"
#include "boot/UtilGrent.h"
#include "app/startup/HostStartup.h"
#include "boot/GameLifecycle.h"
#include "devtools/RuntimeGUIMgr.h"
#include "devtools/RuntimeLoginView.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/core/Scheduler.h"
#include "framework/native/ChannelAgent.h"
#include "platform/android/DesktopJavaRuntime.h"
#include "platform/crashreport/VorpaAgent.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/audio/AudioSettings.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/input/Screen.h"
#include "platform/lua/LuaState.h"
#include "scripting/bindings/EncryptMgrWrap.h"
#include "scripting/bindings/GameRootWrap.h"
#include "scripting/bindings/Takrel_StreamingAssetsWrap.h"

namespace boottest {

class GameWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // A development build unless a test says otherwise: the start-up lines checked are
        // development log lines.
        Zemble::Debug::SetDebugBuild(true);
        Zemble::Application::SetStreamingAssetsPath(dir / "streaming");
        Zemble::Application::SetPersistentDataPath(dir / "persistent");
        Zemble::PlayerPrefs::Reload();
        Takrel::StreamingAssets::Reset();
        EncryptMgr::Reset();
        EncryptMgr::SetKeyText("");
        GameRoot::ResetProcessStateForTests();
        GameRoot::devFixQueryUrl.clear();
        GameRoot::allowPlainHttpFixCode = false;
        RuntimeGUIMgr::ResetForTests();
        Takrel::ChannelAgent::ResetForTests();
        HostStartup::Install();
        java = Zemble::Android::DesktopJavaRuntime::Install();
        // As the client's own desktop runtime: the channel agent is an object whose calls answer empty.
        java->SetAnswerNewObjects(true);
        Zemble::VorpaAgent::ClearCalls();
        BootServices::Get().scriptBinder = [](ZLua::LuaState& state) {
            state.BeginModule(nullptr);
            EncryptMgrWrap::Register(state);
            GameRootWrap::Register(state);
            Takrel_StreamingAssetsWrap::Register(state);
            state.EndModule();
        };
        Zemble::SceneManager::RegisterScene(0, "Boot", [](Zemble::Scene) {
            Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
        });
        Zemble::SceneManager::RegisterScene(1, "Empty", [](Zemble::Scene) {});
    }

    void TearDown() override {
        Takrel::Scheduler::Clear();
        LuaConst::openLuaSocket = false;  // switched on by every start
        if (GameRoot* root = GameRoot::Instance()) Zemble::Object::DestroyImmediate(root->gameObject());
        GameRoot::ResetProcessStateForTests();
        BootServices::Get().scriptBinder = nullptr;
        GameRoot::allowPlainHttpFixCode = false;
        GameRoot::devFixQueryUrl.clear();
        Takrel::ChannelAgent::ResetForTests();
        EncryptMgr::Reset();
        Zemble::Screen::Reset();
        Zemble::Debug::SetLogEnabled(true);
        Zemble::Debug::SetFilterLogType(Zemble::LogType::Log);
        Zemble::Debug::SetDebugBuild(true);
        Zemble::PlayerPrefs::DeleteAll();
        Zemble::Application::ResetForTests();
        Takrel::StreamingAssets::Reset();
    }

    // Packs the scripts (path under Assets/Game/LuaBundle/ -> source) as the shipped game.
    void Pack(const std::map<std::string, std::string>& scripts) { PackLua(dir / "src", dir / "streaming", scripts); }

    // Loads scene 0 and runs the frames that create the root and start the game.
    void Boot() {
        Zemble::SceneManager::LoadScene(0);
        frames.Step(2);
    }

    ZLua::LuaState& Lua() { return *GameRoot::Instance()->LuaState(); }
    // A Lua expression of the live state as text ("nil" when missing).
    std::string Global(const std::string& expression) {
        Lua().DoString("__test_value = tostring(" + expression + ")", "=test");
        lua_State* L = Lua().L();
        lua_getglobal(L, "__test_value");
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }
    void Run(const std::string& code) { Lua().DoString(code, "=test"); }

    LogCapture log;
    TempDir dir;
    Zemble::FrameStepper frames;
    std::shared_ptr<Zemble::Android::DesktopJavaRuntime> java;
};

} // namespace boottest
