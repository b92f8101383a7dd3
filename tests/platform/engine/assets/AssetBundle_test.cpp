/*
 * Packs a fixture game folder into bundle files once for the suite, then opens those files and
 * checks what loading, unloading and damaged input do. The packed folder is shared by the tests,
 * while the logged errors and the stepped clock belong to a single test. Open bundles are held by
 * the engine across calls, so each test closes them all in TearDown before the next one opens the
 * same files. Inputs that the packer would refuse are written by hand as zip files with an index.
 * Asynchronous loads finish when a test steps the clock or takes their assets.
 */
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleIndex.h"

#include "platform/engine/assets/AssetBundleManifest.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/assets/Font.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/assets/ZipWriter.h"
#include "tools/bundle-packer/BundlePacker.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;
using namespace Zemble;

// Component and data types that the fixture's templates and data assets name.
class TestIconView : public ScriptBehaviour {
    ZEMBLE_COMPONENT(TestIconView, ScriptBehaviour)
public:
    // These references are filled from a template's JSON. The tests write them either as an asset,
    // which may lie in another bundle, or as a path to an object in the same template.
    Ref<Sprite> icon;
    Ref<Material> material;
    Ref<GameObject> target;
    std::string label;
};
// The names listed here are the keys a template may use under "fields" for this component. A key
// that is not listed is skipped with a report, as the test of stale fields shows.
ZEMBLE_REGISTER_COMPONENT(TestIconView, ZEMBLE_FIELD(icon), ZEMBLE_FIELD(material), ZEMBLE_FIELD(target), ZEMBLE_FIELD(label))

struct TestSoundConfig : ScriptableObject {
    // The default differs from the 0.75 stored in the fixture, so the round trip test can tell a
    // value that was read from one that was left alone.
    float volume = 1.0f;
    std::vector<std::string> clips;
    Ref<Sprite> icon;
};

namespace {

// The initializer runs before the tests start, so the type is known by name when the first data
// asset is loaded. The constant exists to give that call a place to run.
const bool kSoundConfigRegistered = [] {
    ScriptableObject::RegisterType<TestSoundConfig>(
        "TestSoundConfig", {ScriptableObject::MakeField("volume", &TestSoundConfig::volume),
                            ScriptableObject::MakeField("clips", &TestSoundConfig::clips),
                            ScriptableObject::MakeField("icon", &TestSoundConfig::icon)});
    return true;
}();

// Owns the packed bundles for the whole suite and, for a single test, a listener that collects
// error messages.
class AssetBundleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run side by side out of each other's folder.
        // The folder is removed first in case an earlier process with the same id left one behind.
        out = fs::temp_directory_path() / ("bundles-" + std::to_string(::getpid()));
        fs::remove_all(out);
        auto result = Packer::BundlePacker().Pack(HOST_SOURCE_DIR "/tests/fixtures/packer/game", out.string());
        ASSERT_TRUE(result.ok) << result.error;
    }
    static void TearDownTestSuite() { fs::remove_all(out); }

    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        // The listener captures this fixture, so it has to be removed in TearDown before the
        // object goes away. Warnings and plain messages are not collected; a test that needs them
        // adds its own listener.
        listener = Debug::AddListener([this](LogType type, const std::string& message, const std::string&) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    void TearDown() override {
        // Closing with true also destroys the loaded assets. Without it a bundle left open would
        // make the next test's load of the same file fail as already loaded.
        AssetBundle::UnloadAllAssetBundles(true);
        Debug::RemoveListener(listener);
        Debug::SetConsoleEnabled(true);
    }

    // The packed file of a bundle (its name carries the hash).
    static fs::path BundleFile(const std::string& name) {
        // For "ui/main" this searches the folder AssetBundle/ui for a file beginning with "main-".
        // The folder itself must exist, since the iterator throws when it cannot open it.
        fs::path dir = (out / "AssetBundle" / name).parent_path();
        std::string leaf = fs::path(name).filename().string() + "-";
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(leaf, 0) == 0) return e.path();
        // No match gives a path that is not there, so the load that follows returns null and the
        // test fails at its own check.
        return dir / "missing";
    }
    static AssetBundle* Open(const std::string& name) { return AssetBundle::LoadFromFile(BundleFile(name).string()); }

    // A bundle made by hand, for inputs the packer would refuse.
    fs::path MakeBundle(const std::string& file, const AssetBundleIndex& index, const std::map<std::string, std::string>& entries) {
        // Writes the index and the entries exactly as given, without comparing them, so a test can
        // pair an index with contents of any kind. The file goes under the suite's folder and is
        // removed with it.
        fs::path path = out / "handmade" / file;
        fs::create_directories(path.parent_path());
        std::string error;
        ZipWriter zip;
        EXPECT_TRUE(zip.Open(path.string(), error));
        // The text needs a variable of its own because the span passed to the zip writer points
        // into it.
        std::string text = index.ToJson();
        zip.Add(AssetBundleIndex::EntryName, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 6, error);
        for (const auto& [name, data] : entries)
            zip.Add(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), 6, error);
        EXPECT_TRUE(zip.Close(error));
        return path;
    }

    // Looks for a part of a message, so tests need not repeat the full wording or the file paths
    // in it.
    bool LoggedError(const std::string& part) const {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    // Static because SetUpTestSuite fills it once, before any fixture object exists.
    static inline fs::path out;
    FrameStepper frames;
    int listener = 0;
    std::vector<std::string> errors;
};

TEST_F(AssetBundleTest, EveryAssetTypeRoundTrips) {
    // The materials refer to a texture, and ui/main refers to assets of both other bundles, so all
    // three are open before anything is loaded.
    AssetBundle* textures = Open("common/textures");
    AssetBundle* materials = Open("common/materials");
    AssetBundle* ui = Open("ui/main");
    ASSERT_TRUE(textures && materials && ui);
    EXPECT_EQ(ui->name(), "ui/main");

    auto* text = ui->LoadAsset<TextAsset>("readme.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Hello from a text asset.\n");
    EXPECT_EQ(text->name(), "readme");

    auto* png = textures->LoadAsset<Texture2D>("icon.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 4);
    EXPECT_EQ(png->height(), 3);
    EXPECT_EQ(png->format(), TextureFormat::RGBA32);
    // The image's top row (y = 0 in the file) is the texture's last row; x = 0 is half transparent.
    Color topLeft = png->GetPixel(0, 2);
    // The channels are stored as bytes, so 200 reads back as 200/255, about 0.784, and an alpha of
    // 128 as about 0.502.
    EXPECT_NEAR(topLeft.b, 200 / 255.0f, 1e-4);
    EXPECT_NEAR(topLeft.a, 128 / 255.0f, 1e-4);
    EXPECT_NEAR(png->GetPixel(3, 0).g, 200 / 255.0f, 1e-4);

    auto* jpg = textures->LoadAsset<Texture2D>("photo");
    ASSERT_TRUE(jpg);
    EXPECT_EQ(jpg->format(), TextureFormat::RGB24);
    EXPECT_EQ(jpg->width(), 8);
    // JPEG is lossy, so the red is checked against a lower bound and not an exact value.
    EXPECT_GT(jpg->GetPixel(4, 4).r, 0.9f);

    // The same file name yields a texture or a sprite depending on the type asked for. The
    // sprite's texture is the very object loaded above, not a second copy.
    auto* sprite = textures->LoadAsset<Sprite>("icon.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), png);
    EXPECT_EQ(sprite->rect().x, 1);
    EXPECT_EQ(sprite->rect().width, 3);
    EXPECT_EQ(sprite->rect().height, 2);
    EXPECT_EQ(sprite->border().x, 1);
    EXPECT_EQ(sprite->border().z, 1);
    // The pivot is measured in pixels of the sprite's rect, not as a fraction: 1.5 in a width of 3
    // is the middle, and 0.5 in a height of 2 is a quarter of the way up.
    EXPECT_FLOAT_EQ(sprite->pivot().x, 1.5f);
    EXPECT_FLOAT_EQ(sprite->pivot().y, 0.5f);
    EXPECT_EQ(sprite->pixelsPerUnit(), 50);

    auto* material = materials->LoadAsset<Material>("Hero.mat");
    ASSERT_TRUE(material);
    ASSERT_TRUE(material->shader());
    EXPECT_EQ(material->shader()->name(), "Custom/Unlit");
    EXPECT_FLOAT_EQ(material->GetColor("_Color").g, 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glossiness"), 0.25f);
    // Compares objects across bundles: the material in common/materials points to the texture
    // already loaded from common/textures.
    EXPECT_EQ(material->GetTexture("_MainTex"), png);
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    auto* shader = materials->LoadAsset<Shader>("Unlit");
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->name(), "Custom/Unlit");

    auto* font = ui->LoadAsset<Font>("Title.ttf");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name(), "Title");
    EXPECT_EQ(font->data().size(), 12u);

    auto* sound = ui->LoadAsset<ScriptableObject>("Sound");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->TypeName(), "TestSoundConfig");
    auto* config = dynamic_cast<TestSoundConfig*>(sound);
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->volume, 0.75f);
    EXPECT_EQ(config->clips, (std::vector<std::string>{"a", "b"}));
    // A data asset's reference also resolves to the object that is already loaded, even though the
    // sprite lives in another bundle.
    EXPECT_EQ(config->icon.get(), sprite);
    // Asking by the registered type name finds the same object that was loaded above through the
    // base type.
    EXPECT_EQ(ui->LoadAsset("Sound", "TestSoundConfig"), sound);

    auto* panel = ui->LoadAsset<GameObject>("Panel.prefab");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isTemplate());
    EXPECT_EQ(panel->name(), "Panel");
    EXPECT_EQ(panel->layer(), 5);
    auto* view = panel->GetComponent<TestIconView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->label, "Start");
    EXPECT_EQ(view->icon.get(), sprite);
    // The target is written as a path within the template, and loading turned it into a reference
    // to the child object.
    ASSERT_TRUE(view->target);
    EXPECT_EQ(view->target->name(), "Button");
    GameObject* button = view->target.get();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(button->transform()->parent(), panel->transform());
    EXPECT_FLOAT_EQ(button->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(button->GetComponent<TestIconView>()->material.get(), material);

    // A clone of the template refers to its own child and to the same assets.
    auto* clone = Object::Instantiate(panel);
    ASSERT_TRUE(clone);
    EXPECT_FALSE(clone->isTemplate());
    auto* cloneView = clone->GetComponent<TestIconView>();
    ASSERT_TRUE(cloneView && cloneView->target);
    // A plain copy of the reference would still point into the template. The clone's target must
    // be the clone's own button, while its icon stays the shared sprite.
    EXPECT_NE(cloneView->target.get(), button);
    EXPECT_EQ(cloneView->target->transform()->parent(), clone->transform());
    EXPECT_EQ(cloneView->icon.get(), sprite);
    // The streamed message is evaluated only when the check fails, so front() is not reached while
    // the list is empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AssetBundleTest, NamesTypesAndRepeatedLoads) {
    AssetBundle* textures = Open("common/textures");
    ASSERT_TRUE(textures);
    // The listed names are full paths in lower case, and icon.png appears once although it holds
    // both a texture and a sprite.
    EXPECT_EQ(textures->GetAllAssetNames(), (std::vector<std::string>{"assets/art/icon.png", "assets/art/photo.jpg"}));
    Object* first = textures->LoadAsset("assets/art/icon.png", "Texture2D");
    ASSERT_TRUE(first);
    // Lookup ignores case and accepts the bare name, the file name or the full path; all of them
    // return the one object already made.
    for (const char* name : {"icon", "ICON.PNG", "Assets/Art/Icon.png"}) EXPECT_EQ(textures->LoadAsset(name, "Texture2D"), first) << name;
    // "Texture" takes the derived texture; the untyped load the first asset of the name.
    EXPECT_EQ(textures->LoadAsset("icon", "Texture"), first);
    EXPECT_EQ(textures->LoadAsset("icon"), first);
    EXPECT_NE(textures->LoadAsset("icon", "Sprite"), first);
    // A name that exists with another type gives null, just like an unknown name. Neither is
    // logged as an error, which the last check of this test confirms.
    EXPECT_EQ(textures->LoadAsset("icon", "Material"), nullptr);
    EXPECT_EQ(textures->LoadAsset("no-such-asset"), nullptr);
    EXPECT_TRUE(textures->Contains("photo.jpg"));
    EXPECT_FALSE(textures->isStreamedSceneAssetBundle());
    EXPECT_EQ(textures->LoadAllAssets("Texture2D").size(), 2u);
    // Two files give three assets: two textures and the sprite cut from icon.png.
    EXPECT_EQ(textures->LoadAllAssets().size(), 3u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetBundleTest, ManifestFromTheManifestBundle) {
    // The manifest bundle has a fixed file name without a hash, so it is opened by path and not
    // through BundleFile.
    AssetBundle* bundle = AssetBundle::LoadFromFile((out / "AssetBundle/AssetBundle").string());
    ASSERT_TRUE(bundle);
    auto* manifest = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    // Passing false closes the file and leaves the loaded manifest alive; true would destroy it
    // and break every check below.
    bundle->Unload(false);
    // The manifest stays usable after its bundle is closed.
    ASSERT_TRUE(Ref<AssetBundleManifest>(manifest));
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"common/materials", "common/textures", "scenes/town", "ui/main"}));
    EXPECT_EQ(manifest->GetDirectDependencies("ui/main"), (std::vector<std::string>{"common/materials", "common/textures"}));
    EXPECT_EQ(manifest->GetAllDependencies("ui/main"), (std::vector<std::string>{"common/materials", "common/textures"}));
    // Materials depend on textures alone. For ui/main the direct and the complete lists agree,
    // because it already names both bundles itself.
    EXPECT_EQ(manifest->GetAllDependencies("common/materials"), (std::vector<std::string>{"common/textures"}));
    Hash128 hash = manifest->GetAssetBundleHash("ui/main");
    EXPECT_TRUE(hash.isValid());
    // The hash in the manifest, the one in the file name and the one computed from the file's
    // bytes must be the same value. If the packer changed a file after hashing it, the next check
    // would fail.
    EXPECT_EQ(BundleFile("ui/main").filename().string(), "main-" + hash.ToString());
    EXPECT_EQ(*Hash128::ComputeFile(BundleFile("ui/main").string()), hash);
    // Unknown bundle names give an invalid hash and an empty list, not an exception.
    EXPECT_FALSE(manifest->GetAssetBundleHash("nope").isValid());
    EXPECT_TRUE(manifest->GetAllDependencies("nope").empty());
    EXPECT_TRUE(manifest->GetAllAssetBundlesWithVariant().empty());
}

TEST_F(AssetBundleTest, HashTextAndWords) {
    Hash128 h = Hash128::Compute(std::string_view("abc"));
    EXPECT_EQ(h.ToString(), "900150983cd24fb0d6963f7d28e17f72");
    // Words are read with the lowest byte first: the text starts with the bytes 90 01 50 98, which
    // makes the first word 0x98500190.
    EXPECT_EQ(h.Word(0), 0x98500190u);
    // Parsing accepts upper-case digits, while ToString writes lower case. Text that is no hash
    // gives an invalid value that callers have to check for.
    EXPECT_EQ(Hash128::Parse("900150983CD24FB0D6963F7D28E17F72"), h);
    EXPECT_FALSE(Hash128::Parse("xyz").isValid());
    EXPECT_FALSE(Hash128().isValid());
}

TEST_F(AssetBundleTest, AsyncOpenAndLoadCompleteOnLaterFrames) {
    // The operation is only queued here. Until a frame is stepped it has no bundle, and the bundle
    // is not listed as loaded either.
    auto open = AssetBundle::LoadFromFileAsync(BundleFile("ui/main").string());
    EXPECT_FALSE(open->isDone());
    EXPECT_EQ(open->assetBundle(), nullptr);
    EXPECT_EQ(AssetBundle::FindLoaded("ui/main"), nullptr);
    frames.Step();
    ASSERT_TRUE(open->isDone());
    ASSERT_TRUE(open->assetBundle());
    EXPECT_FLOAT_EQ(open->progress(), 1.0f);

    auto load = open->assetBundle()->LoadAssetAsync("readme", "TextAsset");
    bool called = false;
    // The callback is added while the load is still waiting, and it runs during the step that
    // completes it.
    load->AddCompleted([&](AsyncOperation&) { called = true; });
    EXPECT_FALSE(load->isDone());
    frames.Step();
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(called);
    ASSERT_TRUE(load->asset());
    EXPECT_EQ(load->asset()->TypeName(), "TextAsset");

    // Three operations wait for the same frame, and a single step finishes them all.
    auto all = open->assetBundle()->LoadAllAssetsAsync("TextAsset");
    auto missing = open->assetBundle()->LoadAssetAsync("nothing");
    auto notBundle = AssetBundle::LoadFromMemoryAsync({1, 2, 3});
    frames.Step();
    EXPECT_EQ(all->allAssets().size(), 1u);
    // An operation that finds nothing still completes, so isDone says nothing about success; the
    // result has to be checked for null.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_TRUE(notBundle->isDone());
    EXPECT_EQ(notBundle->assetBundle(), nullptr);
}

TEST_F(AssetBundleTest, SubAssetLoadsFinishOnALaterFrameOrWhenTheirAssetsAreTaken) {
    AssetBundle* bundle = AssetBundle::LoadFromFile(BundleFile("ui/main").string());
    ASSERT_TRUE(bundle);
    // This direct load gives the reference list that the asynchronous loads below must match,
    // object for object.
    std::vector<Object*> now = bundle->LoadAssetWithSubAssets("readme", "TextAsset");
    ASSERT_EQ(now.size(), 1u);
    // The type filters the result. A name that exists with another type gives an empty list and
    // not a null entry.
    EXPECT_TRUE(bundle->LoadAssetWithSubAssets("readme", "Texture2D").empty());

    auto later = bundle->LoadAssetWithSubAssetsAsync("readme", "TextAsset");
    EXPECT_FALSE(later->isDone());
    frames.Step();
    ASSERT_TRUE(later->isDone());
    EXPECT_EQ(later->allAssets(), now);

    // Taking the assets of a load still waiting finishes it at once, and the frame adds nothing.
    auto taken = bundle->LoadAssetWithSubAssetsAsync("readme");
    bool called = false;
    taken->AddCompleted([&](AsyncOperation&) { called = true; });
    // Asking for the assets forces the load to finish inside this call, callback included, without
    // a frame passing.
    EXPECT_EQ(taken->allAssets(), now);
    EXPECT_TRUE(taken->isDone());
    EXPECT_TRUE(called);
    // The operation was already queued for this frame. Its list must still hold one asset
    // afterwards, so finishing early must not lead to a second load being added.
    frames.Step();
    EXPECT_EQ(taken->allAssets().size(), 1u);
    // An unknown name gives an empty list here too, taken from an operation that has not seen a
    // frame.
    EXPECT_EQ(bundle->LoadAssetWithSubAssetsAsync("nothing")->allAssets().size(), 0u);
}

TEST_F(AssetBundleTest, BadBundleFilesFailCleanly) {
    fs::path dir = out / "bad";
    fs::create_directories(dir);
    auto good = testsupport::ReadBytes(BundleFile("ui/main"));
    // A zip keeps its directory at the end of the file, so half of a good bundle has entries but
    // no directory to find them by.
    std::ofstream(dir / "truncated", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), long(good.size() / 2));
    std::ofstream(dir / "garbage", std::ios::binary) << "this is not a zip archive at all";
    // A zip without an index is not a bundle either.
    ZipWriter zip;
    std::string error;
    zip.Open((dir / "noindex").string(), error);
    // This is a complete, readable zip, so it gets past the archive checks and is refused for its
    // missing index.
    zip.Add("x", std::span<const uint8_t>(good.data(), 10), 6, error);
    zip.Close(error);
    for (const char* name : {"truncated", "garbage", "noindex", "does-not-exist"}) {
        SCOPED_TRACE(name);
        // Cleared for each file, so an error from the previous one cannot satisfy the check below.
        errors.clear();
        EXPECT_EQ(AssetBundle::LoadFromFile((dir / name).string()), nullptr);
        EXPECT_FALSE(errors.empty());
    }
    EXPECT_EQ(AssetBundle::LoadFromMemory(std::vector<uint8_t>(good.begin(), good.begin() + 100)), nullptr);

    AssetBundle* fromMemory = AssetBundle::LoadFromMemory(good);
    ASSERT_TRUE(fromMemory);
    errors.clear();
    // The same bytes are refused while the first bundle is open. The bundle is recognised by its
    // contents, as there is no file path to compare.
    EXPECT_EQ(AssetBundle::LoadFromMemory(good), nullptr);
    EXPECT_TRUE(LoggedError("another AssetBundle with the same files is already loaded"));
    fromMemory->Unload(true);
}

TEST_F(AssetBundleTest, DamagedEntryFailsItsLoadOnly) {
    AssetBundleIndex index;
    index.name = "damaged";
    index.assets = {{"a.txt", "TextAsset", "a.txt", {}}, {"b.txt", "TextAsset", "b.txt", {}}};
    // The long run of one letter is a well compressible entry to damage; b.txt stays intact as the
    // control.
    fs::path path = MakeBundle("damaged", index, {{"a.txt", std::string(4000, 'a')}, {"b.txt", "fine"}});
    auto bytes = testsupport::ReadBytes(path);
    // Flip bytes inside a.txt's compressed data (after its local header and name).
    std::string text(bytes.begin(), bytes.end());
    size_t at = text.find("a.txt");
    ASSERT_NE(at, std::string::npos);
    // The name is five bytes long, so the four bytes from at + 7 to at + 10 lie beyond it.
    // Changing them leaves the name and the zip's directory readable.
    for (size_t i = at + 7; i < at + 11; ++i) bytes[i] ^= 0x5A;
    // Opening succeeds, because the contents of an entry are not checked until that entry is
    // loaded.
    AssetBundle* bundle = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadAsset("a.txt"), nullptr);
    EXPECT_TRUE(LoggedError("a.txt"));
    // The neighbouring entry still loads from the same bundle after the failure, so one bad asset
    // does not spoil the others.
    ASSERT_TRUE(bundle->LoadAsset<TextAsset>("b.txt"));
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("b.txt")->text(), "fine");
}

TEST_F(AssetBundleTest, BadAssetsFailThroughTheLoad) {
    // The asset type claimed by the index, the raw contents of the entry, and a part of the error
    // that the load must log.
    struct Case {
        std::string type;
        std::string content;
        std::string error;
    };
    const Case cases[] = {
        {"GameObject", R"({"name": "X", "components": [{"type": "NoSuchComponent"}]})", "unknown component type \"NoSuchComponent\""},
        {"GameObject", R"({"name": "X", "children": [{"name": "Y", "components": [{"type": "NoSuchComponent"}]}]})", "NoSuchComponent"},
        {"GameObject", R"({"name": "X", "components": [{"type": "TestIconView", "fields": {"target": {"path": "Nope"}}}]})", "no game object at path"},
        {"GameObject", "{not json", "not valid JSON"},
        {"ScriptableObject", R"({"type": "NoSuchData"})", "unknown data type NoSuchData"},
        {"ScriptableObject", R"({"type": "TestSoundConfig", "fields": {"loudness": 2}})", "has no field loudness"},
        {"Texture2D", "not an image", "cannot be decoded"},
        {"Hologram", "x", "unknown asset type Hologram"},
        {"AssetBundleManifest", R"({"bundles": [{"name": "a", "hash": "00112233445566778899aabbccddeeff", "dependencies": ["gone"]}]})",
         "does not list it"},
    };
    // The number keeps bundle names and file names apart. It is raised in the second use below, so
    // a case has the same number in its index and in its file.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        AssetBundleIndex index;
        index.name = "bad" + std::to_string(n);
        index.assets = {{"thing", c.type, "thing", {}}};
        fs::path path = MakeBundle("bad" + std::to_string(n++), index, {{"thing", c.content}});
        AssetBundle* bundle = AssetBundle::LoadFromFile(path.string());
        ASSERT_TRUE(bundle);
        // Counted after the bundle is open, so the bundle itself is in both counts and any
        // difference comes from the failed load.
        size_t objectsBefore = Object::AllObjects().size();
        errors.clear();
        // The bundle opened without complaint, so the null result and the logged error come from
        // loading this one asset.
        EXPECT_EQ(bundle->LoadAsset("thing"), nullptr);
        EXPECT_TRUE(LoggedError(c.error)) << (errors.empty() ? "no error" : errors.front());
        // A failed template leaves no half-built objects behind.
        EXPECT_EQ(Object::AllObjects().size(), objectsBefore);
        bundle->Unload(true);
    }
}

// Content outlives code: in a template, a stale field or a value of another kind costs that
// field only (data assets are read strictly).
TEST_F(AssetBundleTest, AnUnknownFieldOrAWrongKindValueIsSkippedAndTheRestLoads) {
    // Kept beside the fixture's own list because these reports have to be counted whatever their
    // log type.
    std::vector<std::pair<LogType, std::string>> logged;
    auto all = Debug::AddListener([&](LogType type, const std::string& message, const std::string&) { logged.emplace_back(type, message); });
    auto count = [&](const std::string& part) {
        return std::count_if(logged.begin(), logged.end(), [&](const auto& m) { return m.second.find(part) != std::string::npos; });
    };
    AssetBundleIndex index;
    index.name = "stale";
    index.assets = {{"panel.prefab", "GameObject", "panel.prefab", {}}};
    // Three copies of the component with the same faults: each type and field is reported once.
    const std::string view = R"({"type": "TestIconView", "fields": {"nope": 1, "label": 7, "target": {"path": "B"}}})";
    // The component sits on the root A and on its children B and C, all with the same unknown key,
    // the same number in place of a string, and a target that is valid.
    const std::string panel = R"({"name": "A", "components": [)" + view + R"(], "children": [
        {"name": "B", "components": [)" + view + R"(]}, {"name": "C", "components": [)" + view + R"(]}]})";
    fs::path path = MakeBundle(
        "stale", index,
        {{"panel.prefab", panel}});
    AssetBundle* bundle = AssetBundle::LoadFromFile(path.string());
    ASSERT_TRUE(bundle);

    auto* root = bundle->LoadAsset<GameObject>("panel.prefab");
    ASSERT_NE(root, nullptr) << (errors.empty() ? "no error" : errors.front());
    // The root and both children are checked, since the component on B or C could fail even when
    // the one on A loads. The target is read after the two faults in the same object.
    for (Transform* t : {root->transform(), root->transform()->Find("B"), root->transform()->Find("C")}) {
        auto* v = t->gameObject()->GetComponent<TestIconView>();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->target.get(), root->transform()->Find("B")->gameObject());  // read past the faults
        EXPECT_EQ(v->label, "");                                                  // kept its default
    }
    // Three components carry the fault but one line is logged, so a large template does not flood
    // the log.
    EXPECT_EQ(count("component type TestIconView has no field \"nope\""), 1);
    EXPECT_EQ(count("field 'label' could not be read"), 1);
    // Each line names the template as well as the field, so a refusal among many assets is found.
    EXPECT_EQ(count("has no field \"nope\" (on A); it is skipped (template panel.prefab)"), 1);
    EXPECT_EQ(count("[TestIconView] on A: field 'label' could not be read: "), 1);
    // Two lines in total name the template: one for the unknown key and one for the unreadable
    // label.
    EXPECT_EQ(count("(template panel.prefab)"), 2);

    // The listener writes to local variables, so it must be gone before they are.
    Debug::RemoveListener(all);
}

TEST_F(AssetBundleTest, TemplatesReferringToEachOtherDoNotRecurse) {
    AssetBundleIndex index;
    index.name = "ring";
    // The two templates name each other: a refers to b, and b refers back to a.
    index.assets = {{"a.prefab", "GameObject", "a.prefab", {}}, {"b.prefab", "GameObject", "b.prefab", {}}};
    fs::path path = MakeBundle(
        "ring", index,
        {{"a.prefab", R"({"name": "A", "components": [{"type": "TestIconView", "fields": {"target": {"asset": "b.prefab"}}}]})"},
         {"b.prefab", R"({"name": "B", "components": [{"type": "TestIconView", "fields": {"target": {"asset": "a.prefab"}}}]})"}});
    AssetBundle* bundle = AssetBundle::LoadFromFile(path.string());
    ASSERT_TRUE(bundle);
    // Loading a builds b along the way, and b then asks for a while a is still being built. That
    // inner reference is left empty and logged, which ends the chain.
    auto* a = bundle->LoadAsset<GameObject>("a");
    ASSERT_TRUE(a);
    auto* b = a->GetComponent<TestIconView>()->target.get();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "B");
    // Just the closing link of the ring is lost; the link from a to b, checked above, is intact.
    EXPECT_EQ(b->GetComponent<TestIconView>()->target.get(), nullptr);
    EXPECT_TRUE(LoggedError("refers back to itself"));
}

TEST_F(AssetBundleTest, UnloadWithAndWithoutObjects) {
    AssetBundle* ui = Open("ui/main");
    ASSERT_TRUE(ui);
    Ref<TextAsset> kept = ui->LoadAsset<TextAsset>("readme");
    // The text outlives its closed bundle because of the false, and the bundle is no longer
    // listed, so the same file can be opened a second time.
    ui->Unload(false);
    EXPECT_TRUE(kept);
    EXPECT_EQ(AssetBundle::FindLoaded("ui/main"), nullptr);
    // Once closed, it can be opened again.
    ui = Open("ui/main");
    ASSERT_TRUE(ui);
    Ref<TextAsset> again = ui->LoadAsset<TextAsset>("readme");
    // The reopened bundle makes a new object, since it does not know about the one its predecessor
    // left behind.
    EXPECT_NE(again.get(), kept.get());
    // A Ref turns false when its object is destroyed, which lets the test observe the end of the
    // bundle and of its asset.
    Ref<AssetBundle> handle(ui);
    ui->Unload(true);
    EXPECT_FALSE(again);
    EXPECT_FALSE(handle);
    // This text came from the first opening, so unloading the second one with its objects does not
    // touch it.
    EXPECT_TRUE(kept);

    // A single asset freed at once is made again by its open bundle.
    AssetBundle* textures = Open("common/textures");
    Ref<Texture2D> photo = textures->LoadAsset<Texture2D>("photo");
    // The asset is destroyed during the call, with no frame needed, and the open bundle can load
    // it afresh.
    Resources::UnloadAsset(photo.get());
    EXPECT_FALSE(photo);
    EXPECT_TRUE(textures->LoadAsset<Texture2D>("photo"));
    // A bundle is an engine object too, but it is not an asset and has to be closed through its
    // own Unload.
    EXPECT_THROW(Resources::UnloadAsset(textures), ArgumentException);
    Open("common/materials");
    // Textures and materials are open; ui was closed above and does not count.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
    AssetBundle::UnloadAllAssetBundles(false);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, UnloadUnusedAssetsKeepsWhatIsReferenced) {
    AssetBundle* textures = Open("common/textures");
    ASSERT_TRUE(textures);
    Ref<Texture2D> held = textures->LoadAsset<Texture2D>("photo");
    Ref<Sprite> sprite = textures->LoadAsset<Sprite>("icon");
    // The extra reference to the texture is taken and dropped again, so from here on the sprite
    // alone keeps the texture in use.
    Ref<Object> icon = Ref<Object>(sprite->texture());
    icon.Reset();
    textures->Unload(false);
    // The sweep does not happen in this call but on the next frame, so references that exist by
    // then are the ones that count.
    auto op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(op->isDone());
    frames.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(held);
    EXPECT_TRUE(sprite);
    // The sprite holds its texture.
    EXPECT_TRUE(sprite->texture());
    // With the sprite gone nothing refers to its texture. The photo passes through a second
    // reference before both are dropped, so the sweep can take it as well.
    sprite.Reset();
    Ref<Texture2D> photo = held;
    held.Reset();
    photo.Reset();
    Resources::UnloadUnusedAssets();
    frames.Step();
    // Looks through every live object of the process, so textures left over from an earlier test
    // would also fail this check.
    for (Object* o : Object::AllObjects()) EXPECT_EQ(dynamic_cast<Texture2D*>(o), nullptr);
}

TEST_F(AssetBundleTest, ScenesLoadByNameWhileTheirBundleIsOpen) {
    AssetBundle* town = Open("scenes/town");
    ASSERT_TRUE(town);
    EXPECT_TRUE(town->isStreamedSceneAssetBundle());
    EXPECT_EQ(town->GetAllScenePaths(), (std::vector<std::string>{"Assets/Scenes/Town.scene"}));
    // Opening the bundle is what registers the scene's short name; LoadScene then finds it without
    // a path.
    EXPECT_TRUE(SceneManager::IsSceneRegistered("Town"));
    // The load completes during the next step, so the objects are looked up after it. The additive
    // mode adds the scene to what is already loaded.
    SceneManager::LoadScene("Town", LoadSceneMode::Additive);
    frames.Step();
    GameObject* root = GameObject::Find("TownRoot");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->scene().name(), "Town");
    EXPECT_TRUE(GameObject::Find("TownRoot/Well"));
    EXPECT_TRUE(GameObject::Find("Sun"));
    town->Unload(false);
    // The name is withdrawn when the bundle closes, even with false.
    EXPECT_FALSE(SceneManager::IsSceneRegistered("Town"));
}

TEST_F(AssetBundleTest, TextureEncodingRoundTrips) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color(1, 0, 0, 1));
    texture.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
    auto png = texture.EncodeToPNG();
    // Starts with no size and takes the 3 by 2 of the decoded image.
    Texture2D back(0, 0);
    ASSERT_TRUE(back.LoadImage(png));
    // PNG is lossless, so the bytes must match exactly, including the pixels that were not set
    // above.
    EXPECT_EQ(back.GetRawTextureData(), texture.GetRawTextureData());
    auto jpg = texture.EncodeToJPG();
    EXPECT_GT(jpg.size(), 2u);
    // JPEG data begins with the marker FF D8. Only the form is checked here, since lossy pixels
    // would not match.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    EXPECT_FALSE(back.LoadImage(std::vector<uint8_t>{1, 2, 3}));
    // A refused image leaves the texture as it was, with the width of 3 from the earlier load.
    EXPECT_EQ(back.width(), 3);
}

} // namespace

TEST(AssetBundleIndexText, OnlyTheExactFormatNumberReads) {
    // The values are chosen to catch a careless conversion: 1.5 cut to an integer is 1, and
    // 4294967297 is 2^32 + 1, which becomes 1 in 32 bits. The quoted "1" has the right digits but
    // is a string.
    struct Case {
        const char* format;
        bool reads;
    } cases[] = {
        {"1", true}, {"1.5", false}, {"1.0e20", false}, {"4294967297", false}, {"2", false}, {"\"1\"", false}, {"null", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("{\"format\": ") + c.format + ", \"name\": \"ui\", \"assets\": []}";
        Zemble::AssetBundleIndex index;
        std::string error;
        EXPECT_EQ(Zemble::AssetBundleIndex::Parse(text, index, error), c.reads) << c.format << ": " << error;
        if (!c.reads) {
            EXPECT_EQ(error, "unsupported bundle index format") << c.format;
        }
    }
}

// A mesh set packed from its own source folder: the first mesh is the asset, every mesh comes
// with its sub-assets, and a damaged set fails its load (text that is no JSON at all the packer
// refuses already).
TEST_F(AssetBundleTest, MeshSetsHoldNamedMeshes) {
    // Both the source and the packed output lie inside the suite's folder, so they are removed
    // with it.
    const fs::path src = out / "meshset-src";
    fs::create_directories(src / "Assets" / "Lod");
    // These are the inside of a JSON object without its braces, so a name can be put in front. The
    // quad has four vertices and the triangle three, which tells the meshes apart by vertex count.
    const std::string quad = R"("vertices": [[0,0,0],[1,0,0],[1,1,0],[0,1,0]], "triangles": [0,1,2,0,2,3])";
    const std::string tri = R"("vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2])";
    // After the good set rock, each file carries one fault: index 7 with a single vertex, two
    // normals for one vertex, a name used twice, no name, an empty list, and an object where a
    // list belongs.
    struct Set {
        const char* file;
        std::string text;
    } sets[] = {
        {"rock.meshes", R"({"meshes": [{"name": "Rock_LOD1", )" + quad + R"(}, {"name": "Rock_LOD2", )" + tri +
                            R"(}, {"name": "Rock_LOD3", )" + tri + "}]}"},
        {"bad_index.meshes", R"({"meshes": [{"name": "A", )" + tri + R"(}, {"name": "B", "vertices": [[0,0,0]], "triangles": [0,0,7]}]})"},
        {"bad_count.meshes", R"({"meshes": [{"name": "A", "vertices": [[0,0,0]], "normals": [[0,0,1],[0,0,1]]}]})"},
        {"twice.meshes", R"({"meshes": [{"name": "A", )" + tri + R"(}, {"name": "A", )" + tri + "}]}"},
        {"unnamed.meshes", R"({"meshes": [{)" + tri + "}]}"},
        {"empty.meshes", R"({"meshes": []})"},
        {"listless.meshes", R"({"meshes": {"name": "A"}})"},
    };
    std::string list;
    for (const Set& s : sets) {
        std::ofstream(src / "Assets" / "Lod" / s.file, std::ios::binary) << s.text;
        // Builds the quoted, comma-separated list of paths for bundles.json, so a set added above
        // is packed without further changes.
        list += std::string(list.empty() ? "" : ", ") + "\"Assets/Lod/" + s.file + "\"";
    }
    std::ofstream(src / "bundles.json") << R"({"bundles": {"lod/meshes": [)" + list + "]}}";
    const fs::path packed = out / "meshset-out";
    auto result = Packer::BundlePacker().Pack(src.string(), packed.string());
    // Packing must succeed in spite of the faulty sets, because all of them are valid JSON; their
    // faults have to show up when they are loaded.
    ASSERT_TRUE(result.ok) << result.error;
    fs::path file;
    for (const auto& e : fs::directory_iterator(packed / "AssetBundle" / "lod"))
        if (e.path().filename().string().rfind("meshes-", 0) == 0) file = e.path();
    AssetBundle* bundle = AssetBundle::LoadFromFile(file.string());
    ASSERT_TRUE(bundle);

    // A plain load of a set gives its first mesh. Its name comes from the JSON, Rock_LOD1, and not
    // from the file rock.meshes.
    auto* first = bundle->LoadAsset<Mesh>("rock");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Rock_LOD1");
    EXPECT_EQ(first->vertexCount(), 4);
    std::vector<Object*> all = bundle->LoadAssetWithSubAssets("rock", "Mesh");
    ASSERT_EQ(all.size(), 3u);
    // The list begins with the object that was already loaded, followed by the other meshes in
    // file order.
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(all[1]->name(), "Rock_LOD2");
    EXPECT_EQ(all[2]->name(), "Rock_LOD3");
    EXPECT_TRUE(bundle->LoadAssetWithSubAssets("rock", "Texture2D").empty());
    auto later = bundle->LoadAssetWithSubAssetsAsync("rock");
    // No frame is stepped: taking the assets finishes the waiting load, and without a type it
    // returns all three meshes.
    EXPECT_EQ(later->allAssets().size(), 3u);

    for (const char* bad : {"bad_index", "bad_count", "twice", "unnamed", "empty", "listless"}) {
        // Cleared before the loads, so the error found at the end of the loop body belongs to this
        // set.
        errors.clear();
        EXPECT_EQ(bundle->LoadAsset(bad), nullptr) << bad;
        EXPECT_TRUE(bundle->LoadAssetWithSubAssets(bad).empty()) << bad;
        EXPECT_TRUE(LoggedError(std::string("assets/lod/") + bad + ".meshes")) << bad;
    }
    // Refers to a mesh that was reached through its set and not by a name of its own, to show that
    // the bundle destroys those as well.
    Ref<Object> second(all[1]);
    bundle->Unload(true);
    EXPECT_FALSE(second) << "the sub-assets go with their bundle's objects";
}
