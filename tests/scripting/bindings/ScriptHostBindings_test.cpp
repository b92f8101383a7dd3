/*
 * Runs small Lua chunks against the real EncryptMgr, GameRoot and StreamingAssets classes and
 * compares what comes back as text. The fixture registers the three wrappers in a new Lua state,
 * and a chunk reports through the global `result`, which the C++ side reads after the run. Lua
 * globals last between runs within a test, so one chunk can set up input for the next. The host
 * classes keep static state that outlives a test, so the fixture and the tests reset what they
 * change.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "boot/EncryptMgr.h"
#include "boot/GameRoot.h"
#include "boot/WordLibrary.h"
#include "framework/assets/StreamingAssets.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "scripting/bindings/EncryptMgrWrap.h"
#include "scripting/bindings/GameRootWrap.h"
#include "scripting/bindings/Takrel_StreamingAssetsWrap.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ScriptHostBindings : public ::testing::Test {
protected:
    void SetUp() override {
        EncryptMgr::Reset();
        // The wrappers are registered between BeginModule and EndModule, before Start. The null
        // module name puts their tables at global level, which is why the chunks can write
        // `EncryptMgr` with no prefix.
        state.BeginModule(nullptr);
        EncryptMgrWrap::Register(state);
        GameRootWrap::Register(state);
        Takrel_StreamingAssetsWrap::Register(state);
        state.EndModule();
        state.Start();
    }
    void TearDown() override {
        state.Dispose();
        EncryptMgr::Reset();
        EncryptMgr::SetKeyText("");
    }
    // The global `result` after running the chunk, or "error: <first line>".
    std::string Run(const std::string& code) {
        try {
            state.DoString(code, "=test");
        } catch (const ZLua::LuaException& e) {
            std::string text = e.what();
            // If the message has no newline, find gives npos and substr keeps the whole text.
            return "error: " + text.substr(0, text.find('\n'));
        }
        // `result` is not cleared between runs, so a chunk that doesn't assign it gives back the
        // value of an earlier chunk.
        lua_getglobal(state.L(), "result");
        // lua_tostring gives null for booleans as well as nil, so chunks wrap booleans in
        // tostring(); without it, true would read as "nil". The pointer belongs to Lua, so the
        // text is copied before the pop.
        const char* text = lua_tostring(state.L(), -1);
        std::string value = text ? text : "nil";
        lua_pop(state.L(), 1);
        return value;
    }
    // Declared before the Lua state, so it is constructed first and destroyed last.
    Zemble::FrameStepper frames;
    ZLua::LuaState state;
};

// Reads the global `paths` left by an earlier chunk and joins the results with '|', so one string
// comparison covers the whole list, an empty path included.
constexpr const char* kMapPaths = R"(
local out = {}
for i, p in ipairs(paths) do out[i] = EncryptMgr.GetEncryptPath(p) end
result = table.concat(out, '|')
)";

TEST_F(ScriptHostBindings, GetEncryptPathOnATableOfPaths) {
    Run("paths = {'BundleCache', '/BundleCache/', 'LuaAssetBundle/LuaAssetBundle.lua', 'a//b', ''}");
    EXPECT_EQ(Run(kMapPaths), "BundleCache|/BundleCache/|LuaAssetBundle/LuaAssetBundle.lua|a//b|");

    EncryptMgr::SetKeyText("1");
    // Setting the key text is not the whole job: InitEncryptKey has to run before the paths below
    // come out changed.
    EXPECT_EQ(Run("EncryptMgr.InitEncryptKey() result = tostring(EncryptMgr.IsEncryptAsset())"), "true");
    // The index is built from three base-256 digits, lowest first: 101 + 25088 + 6422528 =
    // 6447717.
    std::string abcd = WordLibrary::GetWord(0x65 + 256 * 0x62 + 65536 * 0x62) + "_abcd";
    Run("paths = {'ab', '/ab/', 'abcd/x', 'a//b', 'a/b'}");
    // Each folder or file name gets "_" and its own name appended, so 'a/b' becomes a_a/b_b. A
    // leading slash stays, while a trailing or doubled one is dropped. The four-letter folder has
    // its front part replaced by a library word.
    EXPECT_EQ(Run(kMapPaths), "ab_ab|/ab_ab|" + abcd + "/x_x|a_a/b_b|a_a/b_b");
    EXPECT_EQ(Run("EncryptMgr.SetIsEncryptPath(false) result = EncryptMgr.GetEncryptPath('abcd/x')"), "abcd/x");
}

TEST_F(ScriptHostBindings, EncryptMgrVariablesAndChecks) {
    EXPECT_EQ(Run("result = tostring(EncryptMgr.IS_OPEN_AB_SECRYPT)"), "false");
    Run("EncryptMgr.IS_OPEN_AB_SECRYPT = true");
    EXPECT_TRUE(EncryptMgr::IS_OPEN_AB_SECRYPT);
    EXPECT_EQ(Run("result = EncryptMgr.ReadEncryptFile('/nowhere')"), "");
    EXPECT_EQ(Run("result = tostring(EncryptMgr.DecryptAssetBundle('/nowhere', '/x'))"), "false");
    EXPECT_EQ(Run("result = tostring(EncryptMgr.New() ~= nil)"), "true");
    EXPECT_THAT(Run("EncryptMgr.GetEncryptPath()"), HasSubstr("error:"));
    // 300 is above 255, the largest value a byte holds, so loading the key fails with an error
    // that Lua sees.
    EncryptMgr::SetKeyText("1,300");
    EXPECT_THAT(Run("EncryptMgr.InitEncryptKey()"), HasSubstr("unsigned byte"));
}

TEST_F(ScriptHostBindings, GameRootMembersNeedALiveRootWithALoader) {
    EXPECT_EQ(Run("result = tostring(GameRoot.Instance)"), "nil");
    EXPECT_THAT(Run("GameRoot.IsLuaFileExist('lib/startup')"), HasSubstr("GameRoot is not running"));
    auto* root = Zemble::GameObject::Create("GameRoot")->AddComponent<GameRoot>();
    EXPECT_THAT(Run("GameRoot.GetAliasResPath('a')"), HasSubstr("no Lua loader"));
    root->luaLoader = std::make_unique<LuaBundleLoader>();
    std::string streaming = Zemble::Application::streamingAssetsPath();
    // Existence is looked up by bundle key, so registering this one makes 'lib/startup' known and
    // leaves 'lib/other' unknown until the override below adds it.
    root->luaLoader->AddLuaBundle(LuaBundleLoader::GetBundleKey("lib/startup"), streaming + "/AssetBundle/x");
    EXPECT_EQ(Run("result = tostring(GameRoot.IsLuaFileExist('lib/startup')) .. ' ' .. tostring(GameRoot.IsLuaFileExist('lib/other'))"),
              "true false");
    EXPECT_EQ(Run("result = GameRoot.GetAliasResPath('AssetBundle/a')"), "AssetBundle/a");
    EXPECT_EQ(Run("GameRoot.Instance:OverrideLuaBundle('lib/other', '" + streaming + "/AssetBundle/y') "
                  "result = tostring(GameRoot.IsLuaFileExist('lib/other'))"),
              "true");
    EXPECT_THAT(Run("GameRoot.PruneLuaBundles(nil)"), HasSubstr("error:"));
    // Destroying the object also clears GameRoot.Instance; `root` must not be used after this.
    Zemble::Object::DestroyImmediate(root->gameObject());
    EXPECT_EQ(Run("result = tostring(GameRoot.Instance)"), "nil");
}

TEST_F(ScriptHostBindings, StreamingAssetsReadsShippedFiles) {
    std::string folder = (fs::temp_directory_path() / ("bindings-streaming-" + std::to_string(::getpid()))).string();
    fs::create_directories(folder + "/AssetBundle");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before Lua
    // reads them.
    std::ofstream(folder + "/AssetBundle/file_list.txt") << "a\nb";
    Zemble::Application::SetStreamingAssetsPath(folder);
    Takrel::StreamingAssets::Reset();
    EXPECT_EQ(Run("result = StreamingAssets.ReadAllText('AssetBundle/file_list.txt')"), "a\nb");
    EXPECT_EQ(Run("result = tostring(StreamingAssets.Existed('AssetBundle/file_list.txt')) .. tostring(StreamingAssets.Existed('x'))"),
              "truefalse");
    Zemble::Application::SetStreamingAssetsPath("");
    Takrel::StreamingAssets::Reset();
    fs::remove_all(folder);
}

} // namespace
