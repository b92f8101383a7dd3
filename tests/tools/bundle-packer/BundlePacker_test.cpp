/*
 * Runs BundlePacker over a small source folder and reads the output back with the engine's own
 * ZipReader, AssetBundleIndex and AssetBundleManifestData, so writer and readers are held to one
 * format. Pack takes the source and output folders and reports through result.ok and result.error.
 * Bundle files carry the hash of their content in their names, and the manifest ties names, hashes
 * and dependencies together; the tests follow that chain from manifest to file to index. The
 * fixture gives a test a temporary folder and removes it afterwards.
 */
#include "tools/bundle-packer/BundlePacker.h"

#include "platform/engine/assets/AssetBundleIndex.h"
#include "platform/engine/assets/Hash128.h"
#include "platform/engine/assets/ZipReader.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace Zemble;
using Packer::BundlePacker;

namespace {

// Shared between tests and runs, so nothing may write here; a test that edits the source works on
// the copy from CopyFixture.
const fs::path kFixture = fs::path(HOST_SOURCE_DIR) / "tests/fixtures/packer/game";

class PackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in different
        // processes out of one another's folder.
        root = fs::temp_directory_path() /
               ("packer-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run leaves its folder behind, and a later process can get the same id; its
        // stale files would then turn up in the checks.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // The single file under `folder` whose name starts with `prefix`.
    fs::path Find(const fs::path& folder, const std::string& prefix) {
        // Stays empty when nothing matches. With several matches the last one visited wins, and
        // directory order is unspecified, so the prefix should include the dash before the hash.
        fs::path found;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(prefix, 0) == 0) found = e.path();
        return found;
    }

    // Opens the bundle as a zip and parses its index entry, so what the tests compare has passed
    // through the readers the engine uses.
    AssetBundleIndex ReadIndex(const fs::path& bundle) {
        std::string error;
        auto zip = ZipReader::OpenFile(bundle.string(), error);
        EXPECT_TRUE(zip) << error;
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(zip->Read(AssetBundleIndex::EntryName, bytes, error)) << error;
        AssetBundleIndex index;
        EXPECT_TRUE(AssetBundleIndex::Parse(std::string(bytes.begin(), bytes.end()), index, error)) << error;
        return index;
    }

    // A copy of the fixture the test may change.
    fs::path CopyFixture() {
        // Lies beside the output folders under root, so TearDown removes it with them.
        fs::path src = root / "src";
        fs::copy(kFixture, src, fs::copy_options::recursive);
        return src;
    }

    fs::path root;
};

TEST_F(PackerTest, ScriptKeyRule) {
    // The key is lower case, under a fixed prefix, and ends in ".lua.bytes"; ".lua" is added when
    // the path lacks it, so both spellings of a script give one key.
    EXPECT_EQ(BundlePacker::ScriptKey("lib/startup.lua"), "assets/game/luabundle/lib/startup.lua.bytes");
    EXPECT_EQ(BundlePacker::ScriptKey("lib/startup"), "assets/game/luabundle/lib/startup.lua.bytes");
    // The rule looks at the ending only: a name ending in ".bytes" still gets both suffixes.
    EXPECT_EQ(BundlePacker::ScriptKey("Game/Main.lua.bytes"), "assets/game/luabundle/game/main.lua.bytes.lua.bytes");
}

TEST_F(PackerTest, LuaBundlesAndTheirManifest) {
    auto result = BundlePacker().Pack(kFixture.string(), (root / "out").string());
    ASSERT_TRUE(result.ok) << result.error;
    fs::path lua = root / "out/AssetBundle/LuaAssetBundle";
    fs::path lib = Find(lua / "lua", "lib-");
    fs::path game = Find(lua / "lua", "game-");
    ASSERT_FALSE(lib.empty());
    ASSERT_FALSE(game.empty());
    // Drops the four characters of "lib-", which leaves the hash part of the file name.
    std::string libHash = lib.filename().string().substr(4);
    // The name must match a hash taken over the finished file, so it can be checked from the file
    // alone.
    EXPECT_EQ(Hash128::ComputeFile(lib.string())->ToString(), libHash);

    auto index = ReadIndex(lib);
    EXPECT_EQ(index.name, "lua/lib");
    ASSERT_EQ(index.assets.size(), 2u);
    EXPECT_EQ(index.assets[0].name, "assets/game/luabundle/lib/startup.lua.bytes");
    EXPECT_EQ(index.assets[0].type, "TextAsset");
    EXPECT_EQ(index.assets[1].name, "assets/game/luabundle/lib/util/strings.lua.bytes");

    std::string manifest = testsupport::ReadText(lua / "LuaAssetBundle.lua");
    // Matches the text with its tabs and line break: a change of layout in the written Lua table
    // fails here even if the table still loads.
    EXPECT_NE(manifest.find("[\"lua/lib\"] = {\n\t\t\thash = \"" + libHash + "\""), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("\"assets/game/luabundle/game/main.lua.bytes\""), std::string::npos);
    // rfind from position 0 can match at the very start and nowhere else, so this means "begins
    // with".
    EXPECT_EQ(manifest.rfind("return {", 0), 0u);
}

TEST_F(PackerTest, BundlesManifestDependenciesAndHashes) {
    auto result = BundlePacker().Pack(kFixture.string(), (root / "out").string());
    ASSERT_TRUE(result.ok) << result.error;
    fs::path ab = root / "out/AssetBundle";
    std::string error;
    // The manifest bundle has no hash in its name, so it can be opened first; the hashed names of
    // the others come out of it.
    auto zip = ZipReader::OpenFile((ab / "AssetBundle").string(), error);
    ASSERT_TRUE(zip) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(zip->Read(AssetBundleManifestData::AssetName, bytes, error)) << error;
    AssetBundleManifestData manifest;
    ASSERT_TRUE(AssetBundleManifestData::Parse(std::string(bytes.begin(), bytes.end()), manifest, error)) << error;

    // The map serves lookups by name, while the vector keeps the manifest's own sequence, which a
    // map would hide by sorting.
    std::map<std::string, AssetBundleManifestData::Bundle> byName;
    std::vector<std::string> order;
    for (const auto& b : manifest.bundles) {
        byName[b.name] = b;
        order.push_back(b.name);
    }
    // Bundles are listed in name order. The dependency lists below are compared in order as well,
    // not just by content.
    EXPECT_EQ(order, (std::vector<std::string>{"common/materials", "common/textures", "scenes/town", "ui/main"}));
    EXPECT_EQ(byName["ui/main"].dependencies, (std::vector<std::string>{"common/materials", "common/textures"}));
    EXPECT_EQ(byName["common/materials"].dependencies, (std::vector<std::string>{"common/textures"}));
    EXPECT_TRUE(byName["common/textures"].dependencies.empty());
    for (const auto& b : manifest.bundles) {
        fs::path file = ab / (b.name + "-" + b.hash);
        // Fatal, because the next line dereferences the result of hashing this file.
        ASSERT_TRUE(fs::exists(file)) << file;
        EXPECT_EQ(Hash128::ComputeFile(file.string())->ToString(), b.hash);
    }

    // An image with a sprite side file is both a texture and a sprite.
    auto textures = ReadIndex(ab / ("common/textures-" + byName["common/textures"].hash));
    std::vector<std::string> kinds;
    for (const auto& a : textures.assets) kinds.push_back(a.name + ":" + a.type);
    // The same name appears twice, told apart by type, with the texture entry before the sprite
    // entry.
    EXPECT_EQ(kinds, (std::vector<std::string>{"assets/art/icon.png:Texture2D", "assets/art/icon.png:Sprite",
                                               "assets/art/photo.jpg:Texture2D"}));
    auto town = ReadIndex(ab / ("scenes/town-" + byName["scenes/town"].hash));
    ASSERT_EQ(town.scenes.size(), 1u);
    // A scene path keeps the upper and lower case of the source, unlike the asset names above,
    // which are lower case.
    EXPECT_EQ(town.scenes[0].path, "Assets/Scenes/Town.scene");

    // The version is a running fold over the bundles, so they go in by manifest order; another
    // order would generally give another number.
    std::vector<BundlePacker::VersionInput> inputs;
    for (const auto& b : manifest.bundles) inputs.push_back({b.hash, !b.variant.empty()});
    EXPECT_EQ(testsupport::ReadText(ab / "version.txt"), BundlePacker::CalculateVersion(inputs));

    std::string list = testsupport::ReadText(root / "out/file_list.txt");
    // The line break closes the match, so this finds the manifest file itself and not a longer
    // path that begins the same way.
    EXPECT_NE(list.find("AssetBundle/AssetBundle\n"), std::string::npos);
    EXPECT_NE(list.find("AssetBundle/version.txt"), std::string::npos);
    EXPECT_NE(list.find("AssetBundle/LuaAssetBundle/LuaAssetBundle.lua"), std::string::npos);
    EXPECT_NE(list.find("AssetBundle/ui/main-" + byName["ui/main"].hash), std::string::npos);
    EXPECT_EQ(list.find('\r'), std::string::npos);
    // The list leaves itself out.
    EXPECT_EQ(list.find("file_list.txt"), std::string::npos);
}

TEST_F(PackerTest, VersionFold) {
    // With no bundles the start value 397 remains: 0x18D, padded to four digits.
    EXPECT_EQ(BundlePacker::CalculateVersion({}), "018D");
    // One bundle: (397 * 397) ^ (1 ^ 0 ^ 0 ^ 0); a variant is folded twice.
    std::string one = "01000000000000000000000000000000";
    // 397 * 397 = 157609, and ^ 1 gives 157608, which is 0x267A8. Four digits are a minimum, so
    // the fifth is kept. The leading bytes 01 00 00 00 count as 1, so the first byte is the
    // lowest.
    EXPECT_EQ(BundlePacker::CalculateVersion({{one, false}}), "267A8");
    char expected[16];
    // The second fold goes on from the first: 157608 * 397 = 62570376, and ^ 1 gives 62570377.
    std::snprintf(expected, sizeof(expected), "%04X", ((397u * 397u ^ 1u) * 397u) ^ 1u);
    EXPECT_EQ(BundlePacker::CalculateVersion({{one, true}}), expected);
}

TEST_F(PackerTest, VariantBundles) {
    fs::path src = CopyFixture();
    // The temporary stream closes at the end of this statement, so the text is on disk before Pack
    // reads it. "manifest" also renames the manifest bundle, opened below as "Index".
    std::ofstream(src / "bundles.json", std::ios::trunc)
        << R"({"manifest": "Index", "bundles": {"skins/hd.high": ["Assets/UI/readme.txt"], "plain": ["Assets/Art/photo.jpg"]}})";
    auto result = BundlePacker().Pack(src.string(), (root / "out").string());
    ASSERT_TRUE(result.ok) << result.error;
    std::string error;
    auto zip = ZipReader::OpenFile((root / "out/AssetBundle/Index").string(), error);
    ASSERT_TRUE(zip) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(zip->Read(AssetBundleManifestData::AssetName, bytes, error));
    AssetBundleManifestData manifest;
    ASSERT_TRUE(AssetBundleManifestData::Parse(std::string(bytes.begin(), bytes.end()), manifest, error));
    ASSERT_EQ(manifest.bundles.size(), 2u);
    // "plain" comes first although the JSON names it second. The variant is the part after the
    // dot, and the bundle name keeps it.
    EXPECT_EQ(manifest.bundles[1].name, "skins/hd.high");
    EXPECT_EQ(manifest.bundles[1].variant, "high");
    EXPECT_EQ(manifest.bundles[0].variant, "");
    EXPECT_TRUE(fs::exists(root / "out/AssetBundle/skins" / ("hd.high-" + manifest.bundles[1].hash)));
    EXPECT_EQ(testsupport::ReadText(root / "out/AssetBundle/version.txt"),
              BundlePacker::CalculateVersion({{manifest.bundles[0].hash, false}, {manifest.bundles[1].hash, true}}));
}

TEST_F(PackerTest, SameInputSameBytes) {
    ASSERT_TRUE(BundlePacker().Pack(kFixture.string(), (root / "a").string()).ok);
    // "b" is packed twice and "a" once, so a file left over from the first pass, or a difference
    // caused by existing output, would show in the comparison.
    ASSERT_TRUE(BundlePacker().Pack(kFixture.string(), (root / "b").string()).ok);
    // Packing again into a used folder replaces the old output.
    ASSERT_TRUE(BundlePacker().Pack(kFixture.string(), (root / "b").string()).ok);
    std::vector<std::string> a, b;
    for (const auto& e : fs::recursive_directory_iterator(root / "a"))
        if (e.is_regular_file()) a.push_back(fs::relative(e.path(), root / "a").generic_string());
    for (const auto& e : fs::recursive_directory_iterator(root / "b"))
        if (e.is_regular_file()) b.push_back(fs::relative(e.path(), root / "b").generic_string());
    // Recursive iteration has no fixed order, so the lists are sorted before they are compared.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b);
    for (const auto& rel : a) EXPECT_EQ(testsupport::ReadText(root / "a" / rel), testsupport::ReadText(root / "b" / rel)) << rel;
}

TEST_F(PackerTest, ChangedContentChangesOnlyItsBundle) {
    fs::path src = CopyFixture();
    ASSERT_TRUE(BundlePacker().Pack(src.string(), (root / "a").string()).ok);
    // Opening for output empties the file first, so the new text replaces the old one.
    std::ofstream(src / "Assets/UI/readme.txt") << "changed";
    ASSERT_TRUE(BundlePacker().Pack(src.string(), (root / "b").string()).ok);
    // Find gives an empty path when nothing matches, and two empty names would count as equal on
    // the next line. This check fails in that case.
    EXPECT_EQ(Find(root / "a/AssetBundle/common", "textures-"), root / "a/AssetBundle/common" / Find(root / "a/AssetBundle/common", "textures-").filename());
    EXPECT_EQ(Find(root / "a/AssetBundle/common", "textures-").filename(), Find(root / "b/AssetBundle/common", "textures-").filename());
    EXPECT_NE(Find(root / "a/AssetBundle/ui", "main-").filename(), Find(root / "b/AssetBundle/ui", "main-").filename());
}

TEST_F(PackerTest, BadSourcesFailWithTheFileNamed) {
    struct Case {
        // Replaces bundles.json for one case; `expected` is a part of the error message, not the
        // whole of it.
        std::string bundlesJson;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"bundles": {"a": ["Assets/UI/nothing.txt"]}})", "Assets/UI/nothing.txt does not exist"},
        {R"({"bundles": {"a": ["Assets/UI/readme.unknown"]}})", "unknown asset type of Assets/UI/readme.unknown"},
        {R"({"bundles": {"a": ["../outside.txt"]}})", "must be relative to the source folder"},
        {R"({"bundles": {"../escape": ["Assets/UI/readme.txt"]}})", "bundle name ../escape is not valid"},
        {R"({"bundles": {"a": ["Assets/UI/Panel.prefab"]}})", "refers to assets/art/hero.mat, which is in no bundle"},
        {R"({"bundles": {"a": ["Assets/UI/readme.txt"], "b": ["Assets/UI/readme.txt"]}})", "is in bundles a and b"},
        {R"({"bundles": [1, 2]})", "bundles.json needs an object \"bundles\""},
        {R"({"bundles": )", "bundles.json is not valid JSON"},
    };
    fs::path src = CopyFixture();
    // Has to exist, so that its ending is the one thing wrong with it.
    std::ofstream(src / "Assets/UI/readme.unknown") << "x";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundlesJson);
        std::ofstream(src / "bundles.json", std::ios::trunc) << c.bundlesJson;
        auto result = BundlePacker().Pack(src.string(), (root / "out").string());
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
    EXPECT_FALSE(BundlePacker().Pack((root / "no-such-source").string(), (root / "out").string()).ok);
}

TEST_F(PackerTest, CommandLine) {
    std::string exe = std::string(HOST_BINARY_DIR) + "/bin/bundle-packer";
    // std::system returns a wait status, from which WEXITSTATUS takes the exit code: 2 for missing
    // arguments, 0 for a finished pack, 1 for a pack that failed.
    EXPECT_EQ(WEXITSTATUS(std::system((exe + " > /dev/null 2>&1").c_str())), 2);
    std::string out = (root / "cli").string();
    EXPECT_EQ(WEXITSTATUS(std::system((exe + " " + kFixture.string() + " " + out + " > /dev/null").c_str())), 0);
    EXPECT_TRUE(fs::exists(root / "cli/file_list.txt"));
    EXPECT_EQ(WEXITSTATUS(std::system((exe + " " + (root / "none").string() + " " + out + " 2> /dev/null").c_str())), 1);
}

} // namespace
