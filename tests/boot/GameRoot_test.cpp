// GameRoot over a small packed game: start-up order, package check, Lua errors, restart,
// forwarded notifications and the script calls.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "GameRootTestSupport.h"
#include "framework/ui/ClickSound.h"
#include "boot/BootServices.h"
#include "boot/DownloadBufferMgr.h"
#include "scripting/bindings/Takrel_SchedulerWrap.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/core/Time.h"
#include "ui/OverrideOrderGroupMgr.h"

namespace boottest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A start file that records what it finds and defines every function the host fetches.
const char* kFullStartup = R"(
seen = {}
seen.struct = type(struct)
seen.socket = type(package.preload["socket.core"])
seen.mime = type(package.preload["mime.core"])
seen.cjson = type(package.loaded["cjson"]) .. "/" .. type(package.loaded["cjson.safe"])
seen.flags = tostring(ZEMBLE_2020) .. tostring(GAME_ASSETBUNDLE) .. tostring(ZEMBLE_ANDROID)
seen.addLuaBundle = type(AddLuaBundle)
seen.printLog = type(print_log)
seen.root = tostring(GameRoot.Instance ~= nil)
seen.vector = type(Vector3)
print_log("startup.lua ran")
calls = {}
local function record(name)
  return function(...)
    local args = {}
    for i = 1, select("#", ...) do args[i] = tostring((select(i, ...))) end
    calls[#calls + 1] = name .. ":" .. table.concat(args, ",")
  end
end
GameUpdate = record("GameUpdate")
GameStop = record("GameStop")
GameFocus = record("GameFocus")
GamePause = record("GamePause")
ExecuteGm = record("ExecuteGm")
CheckMemoryLeak = record("CheckMemoryLeak")
Collectgarbage = function(opt) calls[#calls + 1] = "Collectgarbage:" .. opt return 42.5 end
GetMainRoleLevel = function() return 17.9 end
GetDebugTrackback = function() return "trace here" end
SendInfoToLuaConsole = record("SendInfoToLuaConsole")
GameClearCacheRestart = record("GameClearCacheRestart")
EnableGameObjAttachEvent = record("EnableGameObjAttachEvent")
DisableGameObjAttachEvent = record("DisableGameObjAttachEvent")
DestroyGameObjAttachEvent = record("DestroyGameObjAttachEvent")
EnableLoadRawImageEvent = record("EnableLoadRawImageEvent")
DisableLoadRawImageEvent = record("DisableLoadRawImageEvent")
DestroyLoadRawImageEvent = record("DestroyLoadRawImageEvent")
UIMouseClickEffectEvent = record("UIMouseClickEffectEvent")
ProjectileSingleEffectEvent = record("ProjectileSingleEffectEvent")
PlayAudio = record("PlayAudio")
GetRootNotice = record("GetRootNotice")
)";

// Index of the first log line containing `part` at or after `from`; -1 when none.
int IndexOf(const LogCapture& log, const std::string& part, int from = 0) {
    // Lines() is read once, so the indexes stay valid during the search even if more is logged
    // later.
    const auto lines = log.Lines();
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].message.find(part) != std::string::npos) return i;
    return -1;
}

class GameRootTest : public GameWorld {};

} // namespace

// Two scripts are packed, which is where the "lua count:2" line comes from. The first half reads
// the log and what the start file saw; the second half calls into Lua and compares the recorded
// calls as one string, so the order of the calls below matters.
TEST_F(GameRootTest, StartsInTheRecordedOrderAndKeepsTheLuaFunctions) {
    Pack({{"lib/startup.lua", kFullStartup}, {"game/extra.lua", "return 1"}});
    Boot();
    GameRoot* root = GameRoot::Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->LuaState(), nullptr);

    // Creation, then the first frame's start, then the start file.
    const std::vector<std::string> order = {"game root awake",
                                            "[VorpaAgent] ConfigDefault(",
                                            "[VorpaAgent] InitWithAppId(",
                                            "[VorpaAgent] EnableExceptionHandler()",
                                            "gameroot start game",
                                            "Start setup lua lookup",
                                            "setup lua lookup complete, lua count:2",
                                            "lib/startup lua",
                                            "startup.lua ran"};
    int at = 0;
    for (const auto& step : order) {
        // The search begins at the last match, not behind it. A missing step gives -1, which is
        // below any `at` and fails the check; `at` then stays put, so the steps after it are still
        // checked from the last one found.
        int next = IndexOf(log, step, at);
        EXPECT_GE(next, at) << "missing or out of order: " << step;
        if (next >= 0) at = next;
    }
    // The start file defines every function the host fetches, so an error line naming a function
    // would mean that a fetch failed.
    EXPECT_FALSE(log.Contains(Zemble::LogType::Error, "function"));  // nothing reported missing

    // `seen` was filled while the start file ran, so these values show the Lua state as that file
    // found it, not as it is now.
    EXPECT_EQ(Global("seen.struct"), "table");
    EXPECT_EQ(Global("seen.socket"), "function");
    EXPECT_EQ(Global("seen.mime"), "function");
    EXPECT_EQ(Global("seen.cjson"), "table/table");
    // Three flags joined without a separator, each of them "true".
    EXPECT_EQ(Global("seen.flags"), "truetruetrue");
    EXPECT_EQ(Global("seen.addLuaBundle"), "nil");  // the bootstrap closed it again
    EXPECT_EQ(Global("seen.printLog"), "function");
    EXPECT_EQ(Global("seen.root"), "true");
    EXPECT_EQ(Global("seen.vector"), "table");      // the binding layer had started

    // The event functions went to the dispatcher; the click hook reaches PlayAudio.
    ASSERT_NE(EventDispatcher::Instance(), nullptr);
    EXPECT_TRUE(EventDispatcher::Instance()->UIMouseClickEffectFunc);
    EXPECT_TRUE(EventDispatcher::Instance()->ProjectileSingleEffectFunc);
    // Goes through the click hook that the start connected, and becomes the first entry in the
    // list of calls.
    ClickSound::Play("ui", "click");
    root->ExecuteGm("add gold");
    root->LuaConsoleGm("hello");
    EXPECT_DOUBLE_EQ(root->Collectgarbage("count"), 42.5);
    // The script returns 17.9; the fraction is dropped, not rounded up to 18.
    EXPECT_EQ(root->GetMainRoleLevel(), 17);
    EXPECT_TRUE(root->LuaClearCache());
    EXPECT_THAT(root->GetDebugTrackback(), HasSubstr("   trace here"));
    // GameClearCacheRestart is called without arguments, so its entry ends at the colon.
    // GetMainRoleLevel and GetDebugTrackback are plain functions that record nothing, which is why
    // they are absent here.
    EXPECT_EQ(Global("table.concat(calls, ';')"),
              "PlayAudio:ui,click;ExecuteGm:add gold;SendInfoToLuaConsole:hello;Collectgarbage:count;"
              "GameClearCacheRestart:");
    EXPECT_TRUE(Zemble::GameObject::Find("GameRoot")->GetComponent<ZLua::LuaLooper>() != nullptr);
}

TEST_F(GameRootTest, NotificationsReachTheirLuaFunctionsAndMissingOnesAreSkipped) {
    Pack({{"lib/startup.lua", kFullStartup}});
    Boot();
    Zemble::Engine::SetApplicationFocus(false);
    Zemble::Engine::SetApplicationPause(true);
    Zemble::Engine::NotifyLowMemory();
    // A device change resets the audio (which the engine reports as a change of its own), then
    // tells the scripts; a configuration change alone only tells them.
    Zemble::AudioSettings::NotifyDeviceChanged();
    // One reset for one device change: the configuration change that the reset itself reports must
    // not lead to another reset, or the two would go on calling each other.
    EXPECT_EQ(Zemble::AudioSettings::ResetCount(), 1);
    EXPECT_EQ(Zemble::AudioSettings::GetConfiguration().dspBufferSize, 64);
    Zemble::AudioSettings::Reset(Zemble::AudioSettings::GetConfiguration());
    EXPECT_EQ(Zemble::AudioSettings::ResetCount(), 2);
    // The three GetRootNotice entries are two from the device change (the reset's own report and
    // the change itself) and one from the direct Reset.
    EXPECT_EQ(Global("table.concat(calls, ';')"),
              "GameFocus:false;GamePause:true;Collectgarbage:collect;GetRootNotice:1;GetRootNotice:1;GetRootNotice:1");
    // Focus and pause belong to the engine, not to the fixture, so they are put back by hand
    // before the world is built again.
    Zemble::Engine::SetApplicationFocus(true);
    Zemble::Engine::SetApplicationPause(false);

    // A start file without them: the calls do nothing and give their defaults.
    TearDown();
    // Rebuilds the world inside one test, with a new root and Lua state. The members `dir`, `log`
    // and `frames` live on, so the next Pack writes into the same folder.
    SetUp();
    Pack({{"lib/startup.lua", "print_log('bare start')"}});
    Boot();
    GameRoot* root = GameRoot::Instance();
    ASSERT_NE(root->LuaState(), nullptr);
    Zemble::Engine::SetApplicationFocus(false);
    Zemble::Engine::NotifyLowMemory();
    // The count is taken as it stands and compared by difference, so the check does not depend on
    // how many resets came before.
    const int resets = Zemble::AudioSettings::ResetCount();
    Zemble::AudioSettings::NotifyDeviceChanged();
    EXPECT_EQ(Zemble::AudioSettings::ResetCount(), resets + 1);  // the audio reset happens without Lua
    EXPECT_EQ(root->Collectgarbage("count"), 0.0);
    EXPECT_EQ(root->GetMainRoleLevel(), 0);
    EXPECT_FALSE(root->LuaClearCache());
    EXPECT_EQ(root->GetDebugTrackback(), "");
    // Frames also have to pass without a GameUpdate function to call.
    frames.Step(3);
    Zemble::Engine::SetApplicationFocus(true);
}

// The same search is made before, during and after debugging, so the label is tied to the switch
// and not to the GUI pass being installed. The switch is static, and turning it off at the end
// also leaves it off for later tests.
TEST_F(GameRootTest, TheGuiPassDrawsTheDownloadStatisticsOnlyWhileTheWriterDebugs) {
    Pack({{"lib/startup.lua", kFullStartup}});
    Boot();
    Zemble::GUIPass::Install();
    frames.Step(2);
    EXPECT_TRUE(Zemble::GUIRecorder::Find("IO: ").empty());
    DownloadBufferMgr::SetIsDebug(true);
    frames.Step(2);
    EXPECT_EQ(Zemble::GUIRecorder::Find("IO: ").size(), 1u);
    DownloadBufferMgr::SetIsDebug(false);
    frames.Step(2);
    EXPECT_TRUE(Zemble::GUIRecorder::Find("IO: ").empty());
}

TEST_F(GameRootTest, ALuaErrorInTheStartFileIsLoggedAndTheHostRunsOn) {
    // The error stands between two definitions, so GameFocus exists in the Lua state while
    // GamePause does not.
    Pack({{"lib/startup.lua", "GameFocus = function() end\nerror('broken start')\nGamePause = function() end"}});
    Boot();
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "broken start"));
    GameRoot* root = GameRoot::Instance();
    ASSERT_NE(root, nullptr);
    // A failed start file does not cost the host its Lua state; the state stays and the
    // notifications below must cope with the missing functions.
    ASSERT_NE(root->LuaState(), nullptr);
    EXPECT_EQ(root->Collectgarbage("count"), 0.0);  // no reference was fetched
    Zemble::Engine::SetApplicationPause(true);
    Zemble::Engine::SetApplicationPause(false);
    // Many frames pass after the failed start, to show that the host neither replaces its root nor
    // keeps a fix query waiting.
    frames.Step(40);
    EXPECT_EQ(GameRoot::Instance(), root);
    EXPECT_FALSE(root->fixQueryPending());
}

// No frame is stepped after the component is added, so the first-frame start has not run and there
// is no Lua state to ask. That is also why nothing is packed here.
TEST_F(GameRootTest, CollectgarbageBeforeTheStartFileGivesZero) {
    auto* root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    EXPECT_EQ(root->Collectgarbage("count"), 0.0);
    EXPECT_EQ(root->GetDebugTrackback(), "");
}

TEST_F(GameRootTest, RestartTwiceBeforeTheDeferredStepStopsOnceAndStartsAgain) {
    Pack({{"lib/startup.lua", kFullStartup}});
    Boot();
    // Ref reads as false once its object is destroyed and still gives the instance id afterwards,
    // which a plain pointer could not do.
    Zemble::Ref<GameRoot> first(GameRoot::Instance());
    Zemble::Ref<Zemble::GameObject> firstObject(first->gameObject());
    int stops = 0;
    first->StopEvent.Add(Zemble::Delegate<void()>([&] { ++stops; }));
    // oldState is a plain pointer and may be used only until the frames below run the deferred
    // step that disposes the state. oldFocus is a shared handle that outlives the state and can
    // still be asked whether it is alive.
    ZLua::LuaState* oldState = first->LuaState();
    std::shared_ptr<ZLua::LuaFunction> oldFocus = oldState->GetFunction("GameFocus");

    first->Restart();
    // Restart takes the state and the loader away from the root at once, while the disposal itself
    // waits for the scheduler. In between, calls on the root find no Lua state.
    EXPECT_EQ(first->LuaState(), nullptr);
    EXPECT_EQ(first->luaLoader, nullptr);
    first->Restart();  // finds no Lua state: the stop steps again, nothing posted
    EXPECT_EQ(stops, 1);
    // The first Restart posted this task. A second one would tear down and load the game twice.
    EXPECT_EQ(Takrel::Scheduler::PendingTaskCount(), 1u);
    EXPECT_FALSE(oldState->IsDisposed());  // disposed by the deferred step, not yet

    // Enough frames for the deferred step, the change of scenes and the start of the new root.
    frames.Step(4);
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(first);
    // By id: the allocator may well put the new root where the old one was.
    Zemble::Ref<GameRoot> second(GameRoot::Instance());
    ASSERT_TRUE(second);
    EXPECT_NE(second->GetInstanceID(), first.instanceId());
    ASSERT_NE(second->LuaState(), nullptr);
    EXPECT_FALSE(oldFocus->IsAlive());
    const auto messages = log.Messages();
    // Compares whole messages, and each start prints the line once: one for the boot and one for
    // the two Restart calls together.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "startup.lua ran"), 2);
    // The events of the new state work; the process-wide checks did not repeat.
    Zemble::Engine::SetApplicationFocus(false);
    // `calls` is a table of the new Lua state, so nothing recorded before the restart shows up in
    // it.
    EXPECT_EQ(Global("table.concat(calls, ';')"), "GameFocus:false");
    Zemble::Engine::SetApplicationFocus(true);
}

TEST_F(GameRootTest, PackageVersionCheck) {
    const std::string manifest = dir / "persistent/BundleCache/LuaAssetBundle/LuaAssetBundle.lua";
    struct Case {
        const char* name;
        const char* version;
        const char* stored;  // null: no stored preference
        bool cachedManifest;
        bool manifestAfter;
        const char* storedAfter;
        const char* errorPart;  // null: no error line
    } cases[] = {
        {"same package", "1.0", "1.0", true, true, "1.0", nullptr},
        {"new package with cache", "1.1", "1.0", true, false, "1.1", "[CheckPackageVersion]换包了删除缓存重启 OldVersion:1.0 NewVersion:1.1"},
        {"new package without cache", "1.1", "1.0", false, false, "1.1", nullptr},
        {"first run", "2.0", nullptr, true, false, "2.0", "[CheckPackageVersion]换包了删除缓存重启 OldVersion: NewVersion:2.0"},
        {"no version", "", "1.0", true, true, "1.0", "Application Version is null"},
    };
    // Each row sets up one process start. In "new package with cache", 1.1 meets the stored 1.0:
    // the manifest goes, 1.1 is stored and one error line names both versions. Without a cached
    // manifest the version is stored silently. An empty version changes neither the manifest nor
    // the preference.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The check runs once per process, so without this reset every row after the first would
        // test nothing.
        GameRoot::ResetProcessStateForTests();
        log.Clear();
        Zemble::Application::SetVersion(c.version);
        // Clears what the row before stored, so that "first run" really finds no preference and
        // logs an empty old version.
        Zemble::PlayerPrefs::DeleteAll();
        if (c.stored) Zemble::PlayerPrefs::SetString("GameRootPackageVersion", c.stored);
        // Removing a file that is not there is no error, so this works whether or not the row
        // before left a manifest.
        std::filesystem::remove(manifest);
        if (c.cachedManifest) WriteText(manifest, "return {}");
        GameRoot::CheckPackageVersion();
        GameRoot::CheckPackageVersion();  // once per process
        EXPECT_EQ(Exists(manifest), c.manifestAfter);
        EXPECT_EQ(Zemble::PlayerPrefs::GetString("GameRootPackageVersion"), c.storedAfter);
        int errors = log.Count(Zemble::LogType::Error);
        if (c.errorPart) {
            EXPECT_TRUE(log.Contains(Zemble::LogType::Error, c.errorPart));
            // Exactly one line also proves that the second call did nothing. In the "no version"
            // row nothing gets stored, so a repeated check would complain again and give 2.
            EXPECT_EQ(errors, 1);
        } else {
            EXPECT_EQ(errors, 0);
        }
    }
}

// A downloaded update with one damaged byte: the start falls back to the shipped game as a
// whole, on this start and every later one, and the update can be downloaded again.
TEST_F(GameRootTest, ADamagedDownloadedLuaBundleFallsBackToTheShippedGame) {
    // The text that tells the versions apart sits in game/util.lua, so `version` shows which copy
    // of the lua/game bundle was loaded, not just which start file ran.
    const std::map<std::string, std::string> v1 = {
        {"lib/startup.lua", "version = require('game/util')"},
        {"game/util.lua", "return 'v1'"},
    };
    auto v2 = v1;
    v2["game/util.lua"] = "return 'v2'";
    Pack(v1);
    // Gives the hash of each bundle by name; a bundle file is called name-hash, and the copies
    // below rely on that.
    auto update = PackLua(dir / "src2", dir / "update", v2);
    const std::string cache = dir / "persistent/BundleCache/LuaAssetBundle";
    // Bundle names begin with "lua/", and copy_file does not create folders.
    std::filesystem::create_directories(cache + "/lua");
    std::filesystem::copy_file(dir / "update/AssetBundle/LuaAssetBundle/LuaAssetBundle.lua", cache + "/LuaAssetBundle.lua");
    for (const auto& [name, hash] : update)
        std::filesystem::copy_file(dir / ("update/AssetBundle/LuaAssetBundle/" + name + "-" + hash), cache + "/" + name + "-" + hash);
    // The version and the stored preference must agree. Otherwise the package check would take
    // this for a new package and delete the cached manifest before v2 could load.
    Zemble::Application::SetVersion("1.0");
    Zemble::PlayerPrefs::SetString("GameRootPackageVersion", "1.0");

    Boot();
    EXPECT_EQ(Global("version"), "v2");

    const std::string game = cache + "/lua/game-" + update["lua/game"];
    auto bytes = ReadBytes(game);
    // Flipping one bit is certain to change the byte and keeps the file size, so the damage shows
    // in the content alone.
    bytes[bytes.size() / 3] ^= 0x20;
    // The stream is a temporary, closed at the end of this statement, so the damaged file is
    // complete on disk before the restart reads it.
    std::ofstream(game, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The first restart meets the damaged bundle and reports it; the second must come up on v1
    // with no such report, because the cached update is already gone.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        log.Clear();
        GameRoot::Instance()->Restart();
        frames.Step(4);
        ASSERT_NE(GameRoot::Instance(), nullptr);
        EXPECT_EQ(Global("version"), "v1");
        // A fallback of single bundles could mix the two versions and leave files that one
        // manifest names and the other lacks.
        EXPECT_FALSE(log.Contains(Zemble::LogType::Error, "not found"));
        EXPECT_EQ(log.Contains(Zemble::LogType::Error, "lua/game does not match its hash"), start == 0);
    }
    EXPECT_FALSE(Exists(cache + "/LuaAssetBundle.lua"));
    EXPECT_FALSE(Exists(game));
}

// The package check's write reaches the disk by the end of the first frame: a process killed
// afterwards (no pause, no quit) keeps it, so the next start does not delete the update again.
TEST_F(GameRootTest, ThePackageVersionIsOnDiskWithoutAQuit) {
    Pack({{"lib/startup.lua", "x = 1"}});
    Zemble::Application::SetVersion("3.2");
    const std::string manifest = dir / "persistent/BundleCache/LuaAssetBundle/LuaAssetBundle.lua";
    Boot();
    // The file is read directly, since PlayerPrefs could answer from memory and hide a write that
    // was not made.
    const std::string prefs = dir / "persistent/PlayerPrefs.json";
    ASSERT_TRUE(Exists(prefs));
    // Key and value are looked for separately, so the test does not depend on the layout of the
    // file.
    EXPECT_THAT(ReadText(prefs), HasSubstr("\"GameRootPackageVersion\""));
    EXPECT_THAT(ReadText(prefs), HasSubstr("\"3.2\""));
    // What a new process sees: the stored version matches, the downloaded manifest stays.
    WriteText(manifest, "return { bundleInfos = {} }");
    // Reload takes the preferences from disk again, and the reset lets the check run a second
    // time. Without the reset the check would return at once and the manifest would survive for
    // the wrong reason.
    Zemble::PlayerPrefs::Reload();
    GameRoot::ResetProcessStateForTests();
    GameRoot::CheckPackageVersion();
    EXPECT_TRUE(Exists(manifest));
}

// A game that leaves a frame listener and a next-frame task behind at every start: after each
// restart the old state's callbacks are dropped without a call and without an error each, one
// warning per restart at most.
TEST_F(GameRootTest, CallbacksOfADisposedStateAreDroppedWithOneWarningPerRestart) {
    // Replaces the fixture's binder as a whole, so its three modules are repeated and the
    // scheduler is added. It has to be in place before Boot, and each restart binds its new state
    // with it too.
    BootServices::Get().scriptBinder = [](ZLua::LuaState& state) {
        state.BeginModule(nullptr);
        EncryptMgrWrap::Register(state);
        GameRootWrap::Register(state);
        Takrel_StreamingAssetsWrap::Register(state);
        Takrel_SchedulerWrap::Register(state);
        state.EndModule();
    };
    Pack({{"lib/startup.lua", R"(
        ticks = 0
        Scheduler.AddFrameListener(function() ticks = ticks + 1 end)
        Scheduler.Delay(function() ticks = ticks + 100 end)
        Scheduler.Delay(function() ticks = ticks + 1000 end, 0.05)
    )"}});
    Boot();
    frames.Step(3);
    constexpr int kRestarts = 25;
    for (int i = 0; i < kRestarts; ++i) {
        GameRoot::Instance()->Restart();
        frames.Step(4);
    }
    // Ten frames of 0.1 seconds make one second, well past the 0.05 seconds of the longest delay.
    frames.Step(10, 0.1f);  // every delayed task is due
    int errors = 0, warnings = 0;
    for (const auto& line : log.Lines()) {
        if (line.message.find("disposed") == std::string::npos) continue;
        if (line.type == Zemble::LogType::Error || line.type == Zemble::LogType::Exception) ++errors;
        if (line.type == Zemble::LogType::Warning) ++warnings;
    }

    EXPECT_EQ(errors, 0);
    EXPECT_GE(warnings, 1);
    // Each old state can leave several callbacks behind, so a warning for each callback would go
    // over this limit.
    EXPECT_LE(warnings, kRestarts);
    // The live state's callbacks still run; the old ones are gone from the scheduler (the
    // sorting-order groups, started with each game, keep one listener of their own).
    EXPECT_GT(std::stoi(Global("ticks")), 1100);
    const std::size_t groups = OverrideOrderGroupMgr::Instance().IsRunning() ? 1u : 0u;
    // The boot and 25 restarts added 26 listeners in all; the one of the live state is left.
    EXPECT_EQ(Takrel::Scheduler::FrameListenerCount(), 1u + groups);
}

// The start file makes the calls itself, while the root is already reachable as GameRoot.Instance.
// Script names are given without ".lua", so "lib/startup" finds lib/startup.lua. rawequal skips
// any __eq of the binding, so `sameSampler` asks for the very same Lua object.
TEST_F(GameRootTest, ScriptCallsThroughTheBinding) {
    Pack({{"lib/startup.lua", R"(
        local root = GameRoot.Instance
        result = tostring(GameRoot.IsNewEmojiVersion()) .. "," .. tostring(GameRoot.GetEditorTimeStamp()) .. "," ..
                 tostring(GameRoot.IsLuaFileExist("lib/startup")) .. "," .. tostring(GameRoot.IsLuaFileExist("lib/none"))
        root:SetVorpaUserID("player-7")
        root:SetVorpaSceneID(12)
        GameRoot.AddLuaWarning("a", "b")
        sampler = root:GetFPSSampler()
        sameSampler = rawequal(sampler, root:GetFPSSampler())
    )"}});
    Boot();
    EXPECT_EQ(Global("result"), "true,0,true,false");
    EXPECT_EQ(Global("sameSampler"), "true");
    auto calls = Zemble::VorpaAgent::Calls();
    // The agent's list also holds the calls made by the start, so the two entries are searched for
    // and the list is not compared as a whole.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetUserId(player-7)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SetScene(12)"), calls.end());
}

TEST(GameRootScreen, LimitScreenResolutionKeepsTheShortSideAndTheAspect) {
    LogCapture log;
    Zemble::FrameStepper frames;
    struct Case {
        int w, h, limit, ew, eh;
        bool changed;
    } cases[] = {
        {2400, 1080, 1080, 2400, 1080, false},
        {2560, 1440, 1080, 1920, 1080, true},
        {1440, 2560, 1080, 1080, 1920, true},
        {1000, 1000, 1080, 1000, 1000, false},
        {1500, 1500, 1080, 1080, 1080, true},
        {1280, 720, 480, 853, 480, true},
    };
    auto* root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    // The limit applies to the shorter side and does not enlarge. 2560x1440 at 1080 gives 2560 *
    // 1080 / 1440 = 1920 wide; 1280x720 at 480 gives 853.3, which becomes 853. A short side equal
    // to the limit, as in 2400x1080, stays as it is.
    for (const auto& c : cases) {
        // Back to the defaults with full screen off, so that full screen being on afterwards shows
        // that the method set a new resolution.
        Zemble::Screen::Reset();
        Zemble::Screen::SetResolution(c.w, c.h);
        root->LimitScreenResolution(c.limit);
        EXPECT_EQ(Zemble::Screen::width(), c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(Zemble::Screen::height(), c.eh) << c.w << "x" << c.h;
        EXPECT_EQ(Zemble::Screen::fullScreen(), c.changed) << c.w << "x" << c.h;
    }
    Zemble::Screen::Reset();
    GameRoot::ResetProcessStateForTests();
}

TEST(GameRootLog, UpdateLogEnableSetsTheEngineLogger) {
    LogCapture log;
    Zemble::FrameStepper frames;
    auto* root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    // The argument works as a switch-off: true silences the engine logger and false turns it on.
    root->UpdateLogEnable(true);
    EXPECT_FALSE(Zemble::Debug::LogEnabled());
    // The build kind decides the filter when logging is turned on: errors alone in a release
    // build, everything in a development build. It is set before the call because the call picks
    // the filter.
    Zemble::Debug::SetDebugBuild(false);
    root->UpdateLogEnable(false);
    EXPECT_TRUE(Zemble::Debug::LogEnabled());
    EXPECT_EQ(Zemble::Debug::FilterLogType(), Zemble::LogType::Error);
    Zemble::Debug::SetDebugBuild(true);
    root->UpdateLogEnable(false);
    EXPECT_EQ(Zemble::Debug::FilterLogType(), Zemble::LogType::Log);
    GameRoot::ResetProcessStateForTests();
}

} // namespace boottest

namespace boottest {

TEST_F(GameRootTest, TheOpenDeveloperGuiHoldsTheFirstStartUntilItsLogin) {
    Pack({{"lib/startup.lua", "print_log('startup.lua ran')"}});
    auto& gui = RuntimeGUIMgr::Instance();
    // Opened before Boot, because the first start looks at the GUI to decide whether to wait for
    // the login.
    gui.ForceOpenGUI();
    // Full screen is turned on first so that the check below can see the start turn it off.
    Zemble::Screen::SetFullScreen(true);
    Boot();
    GameRoot* root = GameRoot::Instance();
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(Zemble::Screen::fullScreen());
    EXPECT_TRUE(gui.GetLoginView().isShown());
    // The root is awake but holds back: no Lua state, and the game does not count as started.
    EXPECT_EQ(root->LuaState(), nullptr);
    EXPECT_FALSE(GameRoot::gameStarted());

    gui.GetLoginView().StartGame(false);
    // No frame is stepped in between, so the login starts the game within the call itself.
    ASSERT_NE(root->LuaState(), nullptr);
    EXPECT_TRUE(GameRoot::gameStarted());

    // After a restart the login window is not shown again.
    root->Restart();
    frames.Step(4);
    ASSERT_NE(GameRoot::Instance(), nullptr);
    EXPECT_FALSE(gui.GetLoginView().isShown());
    EXPECT_NE(GameRoot::Instance()->LuaState(), nullptr);
    // The fixture resets the GUI manager in SetUp but not in TearDown, so tests with another
    // fixture would find the GUI open.
    RuntimeGUIMgr::ResetForTests();
}

TEST_F(GameRootTest, AQuickReconnectSkipsTheDeveloperLogin) {
    Pack({{"lib/startup.lua", "print_log('startup.lua ran')"}});
    auto& gui = RuntimeGUIMgr::Instance();
    gui.ForceOpenGUI();
    // The same open GUI as in the test before; this cached flag is the one difference, and it must
    // be set before Boot to be seen by the start.
    UtilGrent::CacheData("is_quick_reconnect_ing", ZLua::Variant(true));
    Boot();
    EXPECT_FALSE(gui.GetLoginView().isShown());
    EXPECT_NE(GameRoot::Instance()->LuaState(), nullptr);
    // The fixture does not clear this cache. A flag left behind would make a later start skip the
    // login as well.
    UtilGrent::DelCacheData("is_quick_reconnect_ing");
    RuntimeGUIMgr::ResetForTests();
}

} // namespace boottest
