#include <gmock/gmock.h>

#include <fstream>

#include "ScriptHostTestSupport.h"
#include "boot/BootServices.h"
#include "boot/EncryptStream.h"
#include "framework/assets/Encrypter.h"
#include "platform/engine/assets/AssetBundle.h"

namespace boottest {
namespace {

using ::testing::HasSubstr;

const std::map<std::string, std::string> kScripts = {
    {"lib/startup.lua", "started = (started or 0) + 1\nreturn 'startup v1'"},
    {"lib/util.lua", "return 'util v1'"},
    {"game/main.lua", "return 'main v1'"},
};

class LuaBundleLoaderTest : public ScriptHostWorld {
protected:
    void SetUp() override {
        ScriptHostWorld::SetUp();
        shipped = PackLua(dir / "src1", Streaming(), kScripts);
        ASSERT_EQ(shipped.size(), 2u);
    }
    std::string Read(const std::string& name) {
        auto bytes = loader().ReadFile(name);
        return bytes ? *bytes : "<null>";
    }
    // Packs another version of the scripts into a side folder; its manifest and bundles there.
    std::map<std::string, std::string> PackVersion(const std::string& tag, std::map<std::string, std::string> changes) {
        auto scripts = kScripts;
        for (auto& [k, v] : changes) scripts[k] = v;
        return PackLua(dir / ("src-" + tag), dir / ("out-" + tag), scripts);
    }
    std::string VersionBundle(const std::string& tag, const std::string& name, const std::string& hash) {
        return dir / ("out-" + tag) + "/AssetBundle/LuaAssetBundle/" + name + "-" + hash;
    }
    std::string VersionManifest(const std::string& tag) { return dir / ("out-" + tag) + "/AssetBundle/LuaAssetBundle/LuaAssetBundle.lua"; }
    void CacheFile(const std::string& from, const std::string& relative) {
        fs::create_directories(fs::path(CacheFolder() + "/" + relative).parent_path());
        fs::copy_file(from, CacheFolder() + "/" + relative, fs::copy_options::overwrite_existing);
    }

    std::map<std::string, std::string> shipped;
};

TEST_F(LuaBundleLoaderTest, ScriptKeyRuleAndLookupAgreeWithOrWithoutTheExtension) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {
        {"lib/startup", "assets/game/luabundle/lib/startup.lua.bytes"},
        {"lib/startup.lua", "assets/game/luabundle/lib/startup.lua.bytes"},
        {"Lib/StartUp", "assets/game/luabundle/lib/startup.lua.bytes"},
        {"x.bytes", "assets/game/luabundle/x.bytes.lua.bytes"},
        // Both sides fold ASCII letters only and match the extension as written.
        {"Lib/StartUp.LUA", "assets/game/luabundle/lib/startup.lua.lua.bytes"},
        {"Lib/\xC3\x84rger", "assets/game/luabundle/lib/\xC3\x84rger.lua.bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LuaBundleLoader::GetBundleKey(c.name), c.key) << c.name;
        EXPECT_EQ(LuaBundleLoader::GetBundleKey(c.name), Packer::BundlePacker::ScriptKey(c.name)) << c.name;
    }
    StartHost();
    EXPECT_TRUE(loader().HasLuaFile("lib/startup"));
    EXPECT_TRUE(loader().HasLuaFile("lib/startup.lua"));
    EXPECT_FALSE(loader().HasLuaFile("lib/missing"));
    EXPECT_EQ(loader().BundleOfKey().size(), 3u);
}

TEST_F(LuaBundleLoaderTest, ScriptsRunFromTheShippedBundlesAndTheBootstrapClosesAddLuaBundle) {
    LogCapture log;
    StartHost();
    EXPECT_TRUE(log.Contains(Zemble::LogType::Log, "Start setup lua lookup"));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Log, "setup lua lookup complete, lua count:3"));
    state->DoFile("lib/startup.lua");
    EXPECT_EQ(Run("result = started .. ' ' .. require('game.main') .. ' ' .. tostring(AddLuaBundle)"), "1 main v1 nil");
    EXPECT_EQ(Run("result = tostring(GameRoot.IsLuaFileExist('lib/util'))"), "true");
    // The first read opened the bundle; it stays open for the next reads.
    EXPECT_TRUE(loader().IsBundleOpen(ShippedBundle("lua/lib", shipped["lua/lib"])));
    EXPECT_EQ(Read("lib/util"), "return 'util v1'");
}

TEST_F(LuaBundleLoaderTest, ACachedBundleWinsOverTheShippedOneBundleByBundle) {
    auto v2 = PackVersion("v2", {{"lib/util.lua", "return 'util v2'"}});
    ASSERT_NE(v2["lua/lib"], shipped["lua/lib"]);
    ASSERT_EQ(v2["lua/game"], shipped["lua/game"]);
    // The downloaded manifest and only the changed bundle are in the cache.
    CacheFile(VersionManifest("v2"), "LuaAssetBundle.lua");
    CacheFile(VersionBundle("v2", "lua/lib", v2["lua/lib"]), "lua/lib-" + v2["lua/lib"]);
    StartHost();
    EXPECT_EQ(loader().BundleOfKey().at(LuaBundleLoader::GetBundleKey("lib/util")), CacheFolder() + "/lua/lib-" + v2["lua/lib"]);
    EXPECT_EQ(loader().BundleOfKey().at(LuaBundleLoader::GetBundleKey("game/main")), ShippedBundle("lua/game", shipped["lua/game"]));
    EXPECT_EQ(Read("lib/util"), "return 'util v2'");
    EXPECT_EQ(Read("game/main"), "return 'main v1'");
}

TEST_F(LuaBundleLoaderTest, ACachedBundleWhoseBytesDoNotMatchItsHashIsDeletedAndTheShippedOneServes) {
    CacheFile(Streaming() + "/AssetBundle/LuaAssetBundle/LuaAssetBundle.lua", "LuaAssetBundle.lua");
    std::string cached = CacheFolder() + "/lua/lib-" + shipped["lua/lib"];
    CacheFile(ShippedBundle("lua/lib", shipped["lua/lib"]), "lua/lib-" + shipped["lua/lib"]);
    { std::ofstream(cached, std::ios::binary | std::ios::app) << "tampered"; }
    LogCapture log;
    StartHost();
    EXPECT_FALSE(Exists(cached));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "cached bundle does not match its hash"));
    EXPECT_EQ(loader().BundleOfKey().at(LuaBundleLoader::GetBundleKey("lib/util")), ShippedBundle("lua/lib", shipped["lua/lib"]));
    EXPECT_EQ(Read("lib/util"), "return 'util v1'");
}

// An update whose bundle is damaged or missing must not strand the game: the shipped
// manifest and bundles serve as a whole, and the downloaded manifest goes so that the next
// update downloads again.
TEST_F(LuaBundleLoaderTest, ADownloadedManifestWithADamagedOrMissingBundleGivesWayToTheShippedScripts) {
    enum class Fault { DamagedByte, Missing };
    for (Fault fault : {Fault::DamagedByte, Fault::Missing}) {
        SCOPED_TRACE(fault == Fault::DamagedByte ? "damaged" : "missing");
        auto v2 = PackVersion("v2", {{"lib/util.lua", "return 'util v2'"}, {"game/main.lua", "return 'main v2'"}});
        ASSERT_NE(v2["lua/lib"], shipped["lua/lib"]);
        ASSERT_NE(v2["lua/game"], shipped["lua/game"]);
        CacheFile(VersionManifest("v2"), "LuaAssetBundle.lua");
        CacheFile(VersionBundle("v2", "lua/lib", v2["lua/lib"]), "lua/lib-" + v2["lua/lib"]);
        CacheFile(VersionBundle("v2", "lua/game", v2["lua/game"]), "lua/game-" + v2["lua/game"]);
        // The sound update wins.
        StartHost();
        EXPECT_EQ(Read("lib/util"), "return 'util v2'");
        EXPECT_EQ(Read("game/main"), "return 'main v2'");

        std::string broken = CacheFolder() + "/lua/lib-" + v2["lua/lib"];
        if (fault == Fault::DamagedByte) {
            auto bytes = ReadBytes(broken);
            bytes[bytes.size() / 2] ^= 0x01;
            std::ofstream(broken, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        } else {
            fs::remove(broken);
        }
        LogCapture log;
        StartHost();
        // Never a mix: the sound v2 game bundle is not used either.
        EXPECT_EQ(Read("lib/util"), "return 'util v1'");
        EXPECT_EQ(Read("game/main"), "return 'main v1'");
        EXPECT_EQ(Run("result = require('lib.util') .. ' ' .. require('game.main')"), "util v1 main v1");
        EXPECT_FALSE(Exists(CacheFolder() + "/LuaAssetBundle.lua"));
        EXPECT_FALSE(Exists(broken));
        int errors = 0;
        for (const auto& line : log.Lines())
            if (line.type == Zemble::LogType::Error) {
                ++errors;
                EXPECT_THAT(line.message, HasSubstr("lua/lib"));
                EXPECT_THAT(line.message, HasSubstr(fault == Fault::DamagedByte ? "does not match its hash" : "is missing"));
            }
        EXPECT_EQ(errors, 1);
        // The next start runs the shipped scripts without a word.
        LogCapture next;
        StartHost();
        EXPECT_EQ(Read("lib/util"), "return 'util v1'");
        EXPECT_FALSE(next.Contains(Zemble::LogType::Error, ""));
        fs::remove_all(CacheFolder());
    }
}

// The manifest comes from downloaded data: it may build its table and nothing else.
TEST_F(LuaBundleLoaderTest, TheManifestRunsWithoutTheGameStateWithinBoundsAndOnlyItsTableShapeCounts) {
    std::string lib = shipped["lua/lib"];
    std::string entry = "['lua/lib'] = { hash = '" + lib + "', deps = { 'assets/game/luabundle/lib/util.lua.bytes' } }";
    struct Case {
        const char* name;
        std::string manifest;
        const char* problem;  // empty: the downloaded manifest serves
    } cases[] = {
        {"plain table", "return { bundleInfos = { " + entry + " } }", ""},
        {"locals and loops are fine", "local t = {} for i = 1, 10 do t[i] = i end return { bundleInfos = { " + entry + " } }", ""},
        {"reaches for the game state", "GameRoot.Restart() return { bundleInfos = { " + entry + " } }", "attempt to index global 'GameRoot'"},
        {"reaches for a library", "os.exit(3) return {}", "attempt to index global 'os'"},
        {"string methods", "local s = ('x'):rep(10) return { bundleInfos = {} }", "attempt to index"},
        {"runs for ever", "while true do end", "runs too long"},
        {"grows without end", "local s = 'xxxxxxxx' while true do s = s .. s end", "too much memory"},
        {"not a table", "return 42", "has no bundleInfos table"},
        {"no bundleInfos", "return { other = 1 }", "has no bundleInfos table"},
        {"syntax error", "return {", "LuaAssetBundle.lua"},
        {"bytecode", std::string("\x1bLJ\x02\x00", 5), "is not Lua source"},
    };
    auto limits = LuaBundleLoader::manifestLimits;
    LuaBundleLoader::manifestLimits.instructionBudget = 200'000;
    LuaBundleLoader::manifestLimits.memoryBytes = 16 << 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(CacheFolder() + "/LuaAssetBundle.lua", c.manifest);
        LogCapture log;
        StartHost();
        EXPECT_EQ(Run("result = tostring(GameRoot ~= nil and os ~= nil)"), "true");
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(loader().BundleOfKey().size(), 1u);
            EXPECT_TRUE(Exists(CacheFolder() + "/LuaAssetBundle.lua"));
        } else {
            EXPECT_TRUE(log.Contains(Zemble::LogType::Error, c.problem));
            EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "the downloaded Lua scripts cannot be used"));
            EXPECT_FALSE(Exists(CacheFolder() + "/LuaAssetBundle.lua"));
            EXPECT_EQ(loader().BundleOfKey().size(), 3u);  // the shipped manifest
        }
    }
    LuaBundleLoader::manifestLimits = limits;
}

TEST_F(LuaBundleLoaderTest, ABrokenCachedBundleIsDeletedOnReadAndABrokenShippedOneNever) {
    // Garbage that the manifest vouches for: the hash check passes, opening fails.
    std::string garbage = "not a zip archive";
    std::string hash = Zemble::Hash128::Compute(garbage).ToString();
    std::string cached = CacheFolder() + "/lua/lib-" + hash;
    WriteText(cached, garbage);
    std::string shippedBroken = ShippedBundle("lua/broken", hash);
    WriteText(shippedBroken, garbage);
    WriteText(CacheFolder() + "/LuaAssetBundle.lua",
              "return { bundleInfos = {\n"
              "  ['lua/lib'] = { hash = '" + hash + "', deps = { 'assets/game/luabundle/lib/util.lua.bytes' } },\n"
              "  ['lua/broken'] = { hash = '" + hash + "', deps = { 'assets/game/luabundle/broken/x.lua.bytes' } },\n"
              "} }");
    StartHost();
    LogCapture log;
    EXPECT_EQ(Read("lib/util"), "<null>");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "[LuaBundleLoader] AssetBundle.LoadFromFile is failed! " + cached + ", lib/util, " + cached));
    EXPECT_FALSE(Exists(cached));
    EXPECT_EQ(Read("broken/x"), "<null>");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error,
                             "[LuaBundleLoader] AssetBundle.LoadFromFile is failed! " + shippedBroken + ", broken/x, " + shippedBroken));
    EXPECT_TRUE(Exists(shippedBroken));
}

TEST_F(LuaBundleLoaderTest, AKeyListedByTwoBundlesGoesToTheFirstByName) {
    std::string lib = shipped["lua/lib"], game = shipped["lua/game"];
    std::string manifest = "return { bundleInfos = {\n"
                           "  ['lua/lib'] = { hash = '" + lib + "', deps = { 'assets/game/luabundle/shared.lua.bytes' } },\n"
                           "  ['lua/game'] = { hash = '" + game + "', deps = { 'assets/game/luabundle/shared.lua.bytes' } },\n"
                           "} }";
    WriteText(CacheFolder() + "/LuaAssetBundle.lua", manifest);
    StartHost();
    const std::string first = "lua/game";
    EXPECT_EQ(loader().BundleOfKey().at("assets/game/luabundle/shared.lua.bytes"), ShippedBundle(first, shipped[first]));
    // The same rule for later additions: a mapped key is not replaced.
    loader().AddLuaBundle("ASSETS/GAME/LUABUNDLE/SHARED.LUA.BYTES", Streaming() + "/other");
    EXPECT_EQ(loader().BundleOfKey().at("assets/game/luabundle/shared.lua.bytes"), ShippedBundle(first, shipped[first]));
}

TEST_F(LuaBundleLoaderTest, RemappedScriptsAreReadFromABundleOpenedAndClosedAroundEachRead) {
    StartHost();
    std::string oldLib = ShippedBundle("lua/lib", shipped["lua/lib"]);
    EXPECT_EQ(Read("lib/startup"), "started = (started or 0) + 1\nreturn 'startup v1'");
    ASSERT_TRUE(loader().IsBundleOpen(oldLib));

    auto v2 = PackVersion("v2", {{"lib/util.lua", "return 'util v2'"}});
    std::string hot = Persistent() + "/hot/lua-lib";
    fs::create_directories(fs::path(hot).parent_path());
    fs::copy_file(VersionBundle("v2", "lua/lib", v2["lua/lib"]), hot);
    root->OverrideLuaBundle("lib/util", hot);
    EXPECT_FALSE(loader().IsBundleOpen(oldLib));
    EXPECT_TRUE(loader().IsUnloadAfterRead(oldLib));
    EXPECT_TRUE(loader().IsUnloadAfterRead(hot));

    EXPECT_EQ(Read("lib/util"), "return 'util v2'");
    EXPECT_FALSE(loader().IsBundleOpen(hot));
    EXPECT_EQ(Zemble::AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
    // Nothing holds the file: it can be replaced, and the next read sees the new one.
    auto v3 = PackVersion("v3", {{"lib/util.lua", "return 'util v3'"}});
    fs::copy_file(VersionBundle("v3", "lua/lib", v3["lua/lib"]), hot, fs::copy_options::overwrite_existing);
    EXPECT_EQ(Read("lib/util"), "return 'util v3'");
    // The old bundle still serves its other scripts, now read-and-close as well.
    EXPECT_EQ(Read("lib/startup"), "started = (started or 0) + 1\nreturn 'startup v1'");
    EXPECT_EQ(Zemble::AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
}

TEST_F(LuaBundleLoaderTest, MissingFilesLogTheirErrors) {
    StartHost();
    std::string lib = ShippedBundle("lua/lib", shipped["lua/lib"]);
    loader().AddLuaBundle(LuaBundleLoader::GetBundleKey("lib/ghost"), lib);
    LogCapture log;
    EXPECT_EQ(Read("lib/none"), "<null>");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "Load lua file failed: assets/game/luabundle/lib/none.lua.bytes, bundle is not existed."));
    EXPECT_EQ(Read("lib/ghost"), "<null>");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "Load lua file failed: lib/ghost, can not load asset fomr bundle."));
    EXPECT_THAT(Run("require('lib.none')"), HasSubstr("lib.none"));
}

TEST_F(LuaBundleLoaderTest, AKeptBundleDestroyedMeanwhileFailsItsReads) {
    StartHost();
    EXPECT_EQ(Read("lib/util"), "return 'util v1'");
    Zemble::AssetBundle::UnloadAllAssetBundles(true);
    LogCapture log;
    EXPECT_EQ(Read("lib/util"), "<null>");
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error,
                             "[LuaBundleLoader] bundle is failed! " + ShippedBundle("lua/lib", shipped["lua/lib"]) + ", lib/util"));
    // Pruning forgets the dead handle; the next read opens the bundle again.
    root->PruneLuaBundles();
    EXPECT_EQ(Read("lib/util"), "return 'util v1'");
}

TEST_F(LuaBundleLoaderTest, BundlePathsFromOutsideTheCacheAndStreamingFoldersAreRefused) {
    std::string lib = shipped["lua/lib"];
    WriteText(CacheFolder() + "/LuaAssetBundle.lua",
              "return { bundleInfos = {\n"
              "  ['lua/../../../../etc'] = { hash = 'x', deps = { 'assets/game/luabundle/evil.lua.bytes' } },\n"
              "  ['lua/lib'] = { hash = '" + lib + "', deps = { 'assets/game/luabundle/lib/util.lua.bytes' } },\n"
              "  ['lua/nohash'] = { deps = { 'assets/game/luabundle/nohash.lua.bytes' } },\n"
              "} }");
    LogCapture log;
    StartHost();
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "manifest bundle leaves the bundle folder: LuaAssetBundle/lua/../../../../etc-x"));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "manifest entry without hash or deps: lua/nohash"));
    EXPECT_EQ(loader().BundleOfKey().size(), 1u);

    const std::string refused[] = {
        "/etc/passwd",
        Persistent() + "/../outside",
        Streaming() + "/AssetBundle/../../x",
        Streaming() + "\\..\\x",
        Persistent() + "extra/x",
        "relative/path",
    };
    for (const auto& path : refused) {
        loader().AddLuaBundle("lib/a" + std::to_string(&path - refused), path);
        root->OverrideLuaBundle("lib/util", path);
    }
    EXPECT_EQ(loader().BundleOfKey().size(), 1u);
    EXPECT_EQ(loader().BundleOfKey().at(LuaBundleLoader::GetBundleKey("lib/util")), ShippedBundle("lua/lib", lib));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Error, "bundle path refused"));
}

TEST_F(LuaBundleLoaderTest, UnloadAllBundlesClosesTheKeptBundles) {
    StartHost();
    Read("lib/util");
    Read("game/main");
    EXPECT_EQ(Zemble::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
    EXPECT_EQ(Run("GameRoot.Instance:PruneLuaBundles() result = 'ok'"), "ok");
    EXPECT_EQ(Zemble::AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
    EXPECT_EQ(Read("lib/util"), "return 'util v1'");
}

TEST_F(LuaBundleLoaderTest, DeveloperFilesComeFromTheSearchPathsWithLibFilesDescrambled) {
    std::vector<std::string> recorded;
    GameLifecycle::Facts& facts = BootServices::Get().facts;
    const GameLifecycle::Facts installed = facts;
    facts.useLocalLuaFiles = [] { return true; };
    facts.recordLuaFileTime = [&](const std::string& name) { recorded.push_back(name); };
    StartHost();
    std::string plain = "return 'plain lib'";
    auto scrambled = Takrel::Encrypter::EncryptBytes(std::span(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()));
    WriteText(dir / "lua/lib/dev.lua", std::string(scrambled.begin(), scrambled.end()));
    WriteText(dir / "lua/game/dev.lua", "return 'game file'");
    loader().AddSearchPath(dir / "lua");
    EXPECT_EQ(Read("lib/dev"), plain);
    EXPECT_EQ(Read("game/dev"), "return 'game file'");
    facts = installed;
    EXPECT_EQ(recorded, (std::vector<std::string>{"lib/dev", "game/dev"}));
}

TEST_F(LuaBundleLoaderTest, WithScramblingOnShippedBundlesAreReadThroughDescrambledCopies) {
    EncryptMgr::SetKeyText("17,3,250");
    EncryptMgr::InitEncryptKey();
    auto scramble = [](const std::string& path) {
        auto bytes = ReadBytes(path);
        EncryptStream::Apply(bytes, EncryptMgr::Key());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    std::string lib = ShippedBundle("lua/lib", shipped["lua/lib"]);
    scramble(Streaming() + "/AssetBundle/LuaAssetBundle/LuaAssetBundle.lua");
    scramble(lib);
    scramble(ShippedBundle("lua/game", shipped["lua/game"]));
    StartHost();
    EXPECT_EQ(Read("lib/util"), "return 'util v1'");
    std::string copy = Persistent() + "/" + EncryptMgr::GetEncryptPath("DecryptLuaCache/" + lib.substr(Streaming().size()));
    EXPECT_NE(copy.find("DecryptLuaCache"), std::string::npos);
    EXPECT_NE(copy, Persistent() + "/DecryptLuaCache" + lib.substr(Streaming().size()));
    EXPECT_TRUE(Exists(copy));
    EXPECT_TRUE(Exists(lib));
}

} // namespace
} // namespace boottest
