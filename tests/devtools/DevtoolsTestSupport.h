/*
 * Gives each test a private set of folders and a freshly reset process. SetUp points the
 * application at the temporary folders, resets the global services, installs the start-up wiring
 * and leaves the scheduler playing; TearDown undoes this in an order that stops pending work
 * first. A test that needs Lua calls Pack, then MakeRoot, and only then Lua, which reads the state
 * of the live root. Because nearly all the state is global, a new static that tests change needs a
 * reset here or in the fixture that uses it.
 */
#pragma once
// The developer tools' test world: temporary persistent, streaming and data folders, the
// program's start-up wiring, a fresh closed developer GUI, the GUI pass, and a game root that
// a test makes when it needs one (optionally with packed scripts).
#include <gtest/gtest.h>

#include <lua.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "app/startup/HostStartup.h"
#include "boot/BootServices.h"
#include "boot/EncryptMgr.h"
#include "boot/GameRoot.h"
#include "boot/LuaConst.h"
#include "devtools/RuntimeGUIMgr.h"
#include "devtools/RuntimeGUIResMgr.h"
#include "devtools/RuntimeLoginView.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/core/Scheduler.h"
#include "framework/native/ChannelAgent.h"
#include "platform/android/DesktopJavaRuntime.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/input/Screen.h"
#include "platform/lua/LuaState.h"
#include "scripting/bindings/EncryptMgrWrap.h"
#include "scripting/bindings/GameRootWrap.h"
#include "scripting/bindings/Takrel_StreamingAssetsWrap.h"
#include "support/LogCapture.h"
#include "tools/bundle-packer/BundlePacker.h"
#include "support/TestFiles.h"

namespace devtest {

namespace fs = std::filesystem;

// Process id plus counter keeps folders apart, both between test programs running side by side and
// between tests within one.
class TempFolder {
public:
    TempFolder() {
        path_ = fs::temp_directory_path() / ("devtools-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        // Process ids get reused, so a folder left behind by a crashed run may carry the same
        // name.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The error code overload keeps a failed delete from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // Returns a string, not a path, so the result can be joined with plus. The part must be
    // relative: an absolute one would replace the temporary folder.
    std::string operator/(const std::string& part) const { return (path_ / part).string(); }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // Binary mode keeps line ends as given, for byte-for-byte comparisons. The stream is a
    // temporary, so the file is closed and complete when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

using testsupport::ReadText;

class DevWorld : public ::testing::Test {
protected:
    // The folders are set first, so that every reset and reload after them already works with this
    // test's paths.
    void SetUp() override {
        Zemble::Application::SetStreamingAssetsPath(dir / "streaming");
        Zemble::Application::SetPersistentDataPath(dir / "persistent");
        Zemble::Application::SetDataPath(dir / "data");
        Zemble::PlayerPrefs::Reload();
        Zemble::Screen::Reset();
        Zemble::Debug::SetDebugBuild(true);
        Takrel::StreamingAssets::Reset();
        EncryptMgr::Reset();
        EncryptMgr::SetKeyText("");
        GameRoot::ResetProcessStateForTests();
        Takrel::ChannelAgent::ResetForTests();
        java = Zemble::Android::DesktopJavaRuntime::Install();
        HostStartup::Install();
        // Registers just the three bindings listed, all inside one BeginModule/EndModule pair. It
        // is assigned after HostStartup::Install so that this binder is the one in place when a
        // root starts.
        BootServices::Get().scriptBinder = [](ZLua::LuaState& state) {
            state.BeginModule(nullptr);
            EncryptMgrWrap::Register(state);
            GameRootWrap::Register(state);
            Takrel_StreamingAssetsWrap::Register(state);
            state.EndModule();
        };
        RuntimeGUIResMgr::Instance().ResetForTests();
        RuntimeGUIMgr::ResetForTests();
        Zemble::GUIPass::Install();
        // Posted tasks (web answers, trace reports) run on the scheduler, which plays.
        Zemble::Application::SetIsPlaying(true);
        Takrel::Scheduler::Instance();
    }

    void TearDown() override {
        // Queued tasks go first, since they might otherwise run against objects destroyed below.
        Takrel::Scheduler::Clear();
        Zemble::Application::SetIsPlaying(false);
        LuaConst::openLuaSocket = false;
        // Many tests never make a root, so null is normal here. Destroying it at once, not at the
        // end of a frame, matters because no more frames are stepped.
        if (GameRoot* root = GameRoot::Instance()) Zemble::Object::DestroyImmediate(root->gameObject());
        GameRoot::ResetProcessStateForTests();
        BootServices::Get().scriptBinder = nullptr;
        RuntimeGUIMgr::ResetForTests();
        RuntimeGUIResMgr::Instance().ResetForTests();
        RuntimeLoginView::defaultQueryUrl.clear();
        Takrel::ChannelAgent::ResetForTests();
        EncryptMgr::Reset();
        Zemble::Screen::Reset();
        Zemble::Debug::SetDebugBuild(true);
        // Preferences are wiped while the application still points at this test's folders; the
        // paths are reset afterwards.
        Zemble::PlayerPrefs::DeleteAll();
        Zemble::Application::ClearOpenedURLs();
        Zemble::Application::ResetForTests();
        Takrel::StreamingAssets::Reset();
    }

    // Packs the scripts (path under Assets/Game/LuaBundle/ -> source) into the streaming
    // folder, as the shipped game.
    void Pack(const std::map<std::string, std::string>& scripts, const std::string& out = {}) {
        std::string work = dir / "src";
        // Emptied on each call, so scripts from an earlier Pack do not end up in a later one.
        fs::remove_all(work);
        for (const auto& [path, source] : scripts) WriteFile(work + "/Assets/Game/LuaBundle/" + path, source);
        Packer::PackResult result = Packer::BundlePacker().Pack(work, out.empty() ? dir / "streaming" : out);
        ASSERT_TRUE(result.ok) << result.error;
    }

    // Makes the game root (scene 0's component) and runs the frames that start it.
    GameRoot* MakeRoot(const std::function<void(Zemble::GameObject*)>& before = {}) {
        auto* go = Zemble::GameObject::Create("GameRoot");
        // Runs before the component is added, so a test can prepare the object that GameRoot will
        // find itself on.
        if (before) before(go);
        go->AddComponent<GameRoot>();
        frames.Step(2);
        return GameRoot::Instance();
    }

    // Steps frames until the condition holds; real sockets and threads answer on the wall
    // clock, so this waits a bounded time for them.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10, double delta = Zemble::FrameStepper::kDefaultDelta) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline, so one that already holds returns true
        // without stepping a frame. The limit is real time, while delta is the game time given to
        // each frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames.Step(1, delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Needs a live root with a Lua state; both are used unchecked. The tostring wrapper means that
    // numbers and nil come back as text, nil as "nil", so lua_tostring always has a string to
    // return.
    std::string Lua(const std::string& expression) {
        ZLua::LuaState& state = *GameRoot::Instance()->LuaState();
        state.DoString("__test_value = tostring(" + expression + ")", "=test");
        lua_getglobal(state.L(), "__test_value");
        // Copied before the pop, because Lua may free the string once it is off the stack.
        std::string value = lua_tostring(state.L(), -1);
        lua_pop(state.L(), 1);
        return value;
    }

    // Members are destroyed in reverse order after TearDown, so the folder outlives the Java
    // runtime and the frame stepper, and the log capture outlives them all.
    testsupport::LogCapture log;
    TempFolder dir;
    Zemble::FrameStepper frames;
    std::shared_ptr<Zemble::Android::DesktopJavaRuntime> java;
};

} // namespace devtest
