/*
 * Builds a small asset store, runs each test over it and then checks that every reference taken
 * was given back. SetUp packs the store, either shipped with the game or served by a local server,
 * starts the pipeline and only then resets the pools. TearDown goes the other way: leak check,
 * pool reset, console listener, server, and the base fixture last. The leak check works from the
 * top down, first clones, then pool entries, then bundles, because each layer holds references on
 * the one below it.
 */
#include "PoolTestFixture.h"

#include "framework/assets/AssetBundleItem.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/FontPool.h"
#include "framework/assets/GameObjectPool.h"
#include "framework/assets/InstantiateQueue.h"
#include "framework/assets/MaterialPool.h"
#include "framework/assets/PoolStrategy.h"
#include "framework/assets/PrefabPool.h"
#include "framework/assets/ReferenceDict.h"
#include "framework/assets/ScriptablePool.h"
#include "framework/assets/SpritePool.h"
#include "framework/assets/TexturePool.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/Time.h"

namespace pools_test {

namespace {

// Data type behind Sound.asset in the store. The name it is registered under has to match the
// "type" written in that document.
struct PoolTestData : Zemble::ScriptableObject {
    // The default differs from the 0.5 in Sound.asset, so a test can tell a loaded value from an
    // untouched one.
    float volume = 1.0f;
};

void RegisterData() {
    // PoolStore() runs for every test, but the static initializer registers the type only once per
    // process.
    static bool done = [] {
        Zemble::ScriptableObject::RegisterType<PoolTestData>("PoolTestData",
                                                            {Zemble::ScriptableObject::MakeField("volume", &PoolTestData::volume)});
        return true;
    }();
    (void)done;
}

template <class Pool>
void ExpectNoReferences(const Pool& pool, const char* name) {
    for (const auto& [id, cache] : pool.Entries()) {
        if (cache->Error().empty()) {  // failed entries go at the next sweep whatever their count
            EXPECT_EQ(cache->ReferenceCount(), 0) << name << " still counts references on " << id.ToString();
        }
    }
}

// Runs before and after every test, so entries, pending releases or a global queue cannot carry
// over, even from a test that failed and skipped the leak check.
void ResetPools() {
    Takrel::GameObjectPool::Instance().Reset();
    Takrel::ResetAssetPools();
    Takrel::ReferenceDict::Reset();
    Takrel::InstantiateQueue::SetGlobal(nullptr);
}

} // namespace

assets_test::SourceStore PoolStore() {
    RegisterData();
    // Boss.prefab names PoolStrategy as a component, so the type has to be known before that
    // prefab is loaded.
    Zemble::EnsureRegistered<Takrel::PoolStrategy>();
    assets_test::SourceStore s;
    std::string png = assets_test::ReadText(HOST_SOURCE_DIR "/tests/fixtures/packer/game/Assets/Art/icon.png");
    s.bundles["actors/hero"] = {"Assets/Actors/Hero.prefab", "Assets/Actors/Other.prefab"};
    s.files["Assets/Actors/Hero.prefab"] =
        R"({"name": "Hero", "transform": {"localPosition": [1, 2, 3], "localRotation": [0, 0, 0, 1], "localScale": [2, 2, 2]}})";
    s.files["Assets/Actors/Other.prefab"] = R"({"name": "Other"})";
    s.bundles["actors/boss"] = {"Assets/Actors/Boss.prefab"};
    s.files["Assets/Actors/Boss.prefab"] =
        R"({"name": "Boss", "components": [{"type": "PoolStrategy", "fields": {"prefabReleaseAfterFree": 5, "instanceReleaseAfterFree": 60, "instancePoolCount": 5}}]})";
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) {
        char name[64];
        // The two-digit padding gives P00 to P11. The same string goes into the bundle's list and
        // is the key of the file's content, so the two must stay equal.
        std::snprintf(name, sizeof(name), "Assets/Many/P%02d.prefab", i);
        many.push_back(name);
        s.files[name] = R"({"name": "P"})";
    }
    s.bundles["many/prefabs"] = many;
    s.bundles["ui/icons"] = {"Assets/UI/icon.png", "Assets/UI/photo.jpg", "Assets/UI/readme.txt"};
    s.files["Assets/UI/icon.png"] = png;
    s.files["Assets/UI/icon.png.sprite.json"] = R"({"pixelsPerUnit": 100})";
    // Same bytes as icon.png under another name, and with no sprite settings beside it.
    s.files["Assets/UI/photo.jpg"] = png;
    s.files["Assets/UI/readme.txt"] = "text";
    // Hero.mat refers to its shader by the name declared inside Unlit.shader, not by its path.
    // Both are in one bundle, so the material needs no second bundle.
    s.bundles["common/mat"] = {"Assets/Art/Hero.mat", "Assets/Art/Unlit.shader"};
    s.files["Assets/Art/Unlit.shader"] = R"({"name": "Custom/Unlit"})";
    s.files["Assets/Art/Hero.mat"] = R"({"shader": "Custom/Unlit"})";
    s.bundles["fonts/main"] = {"Assets/Fonts/Main.fontsettings"};
    s.files["Assets/Fonts/Main.fontsettings"] = R"({"name": "Main"})";
    s.bundles["data/cfg"] = {"Assets/Data/Sound.asset"};
    s.files["Assets/Data/Sound.asset"] = R"({"type": "PoolTestData", "fields": {"volume": 0.5}})";
    return s;
}

void PoolsTest::SetUp() {
    AssetsTest::SetUp();
    // Plain log lines are left out, so console holds only warnings and worse. The listener
    // captures this and must be removed through its handle before the fixture goes.
    consoleHandle = Zemble::Debug::AddListener([this](Zemble::LogType type, const std::string& message, const std::string&) {
        if (type != Zemble::LogType::Log) console.push_back(message);
    });
    if (Served()) {
        store = ServeOnly(PoolStore());
        // The server reads from the packed store's folder, so packing comes first. server is only
        // a view of server_ and stays null in shipped runs.
        server_ = std::make_unique<assets_test::BundleServer>(store.dir);
        server = server_.get();
    } else {
        store = Ship(PoolStore());
    }
    StartPipeline();
    if (server) Takrel::AssetManager::SetDownloadingURL(server->BaseUrl());
    ResetPools();
}

void PoolsTest::TearDown() {
    // A fatal failure leaves the test body early with its references still held, so the check
    // would only add follow-on errors. After a failed EXPECT it still runs.
    if (!HasFatalFailure()) LeakCheck();
    ResetPools();
    Zemble::Debug::RemoveListener(consoleHandle);
    if (server_) server_->Stop();
    AssetsTest::TearDown();
}

void PoolsTest::LeakCheck() {
    // Every clone gone (its template reference queued and freed), every pool emptied.
    Takrel::GameObjectPool::Instance().Clear();
    // Also catches objects that a test left behind. Templates are skipped because the pools
    // account for them.
    for (auto* object : Zemble::Object::AllObjects())
        if (auto* go = dynamic_cast<Zemble::GameObject*>(object); go && !go->isTemplate() && go->name() != "Scheduler")
            Zemble::Object::Destroy(go);
    // The destroys finish in this step and the holders queue their references; Update() then frees
    // them. Counts read any earlier would still include those clones.
    frames.Step();
    Takrel::ReferenceDict::Update();
    // Nothing holds an asset any more: every reference a test or a pool user took came back.
    ExpectNoReferences(Takrel::PrefabPool::Instance(), "PrefabPool");
    ExpectNoReferences(Takrel::SpritePool::Instance(), "SpritePool");
    ExpectNoReferences(Takrel::TexturePool::Instance(), "TexturePool");
    ExpectNoReferences(Takrel::MaterialPool::Instance(), "MaterialPool");
    ExpectNoReferences(Takrel::FontPool::Instance(), "FontPool");
    ExpectNoReferences(Takrel::ScriptablePool::Instance(), "ScriptablePool");
    Takrel::PrefabPool::Instance().Clear();
    Takrel::SpritePool::Instance().Clear();
    Takrel::TexturePool::Instance().Clear();
    Takrel::MaterialPool::Instance().Clear();
    Takrel::FontPool::Instance().Clear();
    Takrel::ScriptablePool::Instance().Clear();
    // Loads still in flight give their uses back when they end.
    EXPECT_TRUE(StepUntil([] { return Takrel::AssetManager::BundleManager().LoadingCount() == 0; }));
    frames.Step(3);
    auto& manager = Takrel::AssetManager::BundleManager();
    // With the pools empty, only other bundles may still use a bundle. One that two registered
    // bundles depend on must stand at 2, one that nobody depends on at 0. Bundles that were not
    // registered are skipped.
    for (const auto& [name, hash] : store.hashes) {
        auto item = manager.FindItem(name);
        if (!item) continue;
        int dependents = 0;
        for (const auto& [other, otherHash] : store.hashes)
            if (auto o = manager.FindItem(other))
                for (const auto& dep : o->Dependencies)
                    if (dep == item) ++dependents;
        EXPECT_EQ(item->RefCount(), dependents) << "bundle " << name << " keeps a use nothing accounts for";
    }
}

int PoolsTest::BundleRefs(const std::string& bundle) const {
    auto item = Takrel::AssetManager::BundleManager().FindItem(bundle);
    return item ? item->RefCount() : 0;
}

bool PoolsTest::ConsoleHas(const std::string& text) const { return ConsoleCount(text) > 0; }

// Compares whole lines, so part of a message does not match.
int PoolsTest::ConsoleCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : console)
        if (line == text) ++n;
    return n;
}

// Searches the framework's log, not the engine console that ConsoleCount() reads; the message must
// match in full.
int PoolsTest::LogCount(const std::string& text) const {
    int n = 0;
    for (const auto& line : log->Lines())
        if (line.message == text) ++n;
    return n;
}

} // namespace pools_test
