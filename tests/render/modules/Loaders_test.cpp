/*
 * Drives the switch between an editor asset loader and an asset-bundle loader, first directly
 * through the Loaders singleton and then through SRPManager. A request starts at LoadObject, comes
 * out as a call of the game's load function, comes back in through OnAssetBundleLoaded and is
 * answered through its own callback after a frame step. Loaders and SRPManager are shared
 * instances, so the cases that use the manager reset PipelineModules and run the load hook first,
 * and reset the modules again at the end. The last case releases the loader from within its own
 * calls.
 */
#include "render/modules/Loaders.h"

#include "AssetLoaderFixture.h"
#include "platform/engine/assets/AssetBundle.h"
#include "render/modules/ModulesLoadHook.h"
#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/driver/SRPManager.h"

using assetloader_test::AssetLoaderTest;
using Vesk::Rendering::SRP::PipelineModules;
using Vesk::Rendering::SRP::SRPManager;
using Vesk::Rendering::SRP::Modules::IAssetLoader;
using Vesk::Rendering::SRP::Modules::Loaders;
using Vesk::Rendering::SRP::Modules::ModulesLoadHook;

namespace {

// Stands in for a bundle loader where just its address matters: it takes no request, returns -1
// for both kinds of load and drops the callback without calling it.
struct NoLoader : IAssetLoader {
    int32_t LoadObject(const std::string&, const std::string&, const std::string&, const std::string&, Callback) override {
        return -1;
    }
    int32_t LoadObjectAsync(const std::string&, const std::string&, const std::string&, const std::string&, Callback) override {
        return -1;
    }
    void ReleaseObject(Zemble::Object*) override {}
    void CancelLoad(int32_t) override {}
};

} // namespace

// The ids 1, 2 and 3 go across two Loader objects and both kinds of request, so the counter
// belongs to neither object. It must not have moved before this body runs, or the first
// expectation of 1 fails.
TEST_F(AssetLoaderTest, RequestIdsComeFromOneCounterAndTheEditorLoaderAnswersNothingAtOnce) {
    Loaders& loaders = Loaders::Instance();
    EXPECT_TRUE(loaders.isInitialized());
    Loader other([](const std::string&, bool) {}, [](const std::string&) {});
    EXPECT_EQ(loader->LoadObject("lod/rocks", "a", "a", "", Record("x")), 1);
    EXPECT_EQ(other.LoadObjectAsync("lod/rocks", "a", "a", "", Record("x")), 2);
    EXPECT_EQ(loader->LoadObjectAsync("lod/trees", "a", "a", "", Record("x")), 3);

    int answered = 0;
    // Starts as a non-null marker that is not dereferenced, so the null check below passes only if
    // the callback really delivered null.
    Zemble::Object* got = reinterpret_cast<Zemble::Object*>(1);
    auto callback = [&](Zemble::Object* object) {
        ++answered;
        got = object;
    };
    // The editor loader answers inside the call with a null object and returns 0, so two requests
    // give two answers without a frame step. The next bundle request then gets 4, directly after
    // 3.
    EXPECT_EQ(loaders.editorLoader().LoadObject("lod/rocks", "a", "a", "", callback), 0);
    EXPECT_EQ(loaders.editorLoader().LoadObjectAsync("lod/rocks", "a", "a", "", callback), 0);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(loader->LoadObject("lod/rocks", "a", "a", "", Record("x")), 4) << "the editor loader takes no ids";
}

// Listeners hear of a change of the current loader, whether the mode or the bundle loader caused
// it. With bundle mode on and no bundle loader set, the current loader is null rather than the
// editor loader.
TEST_F(AssetLoaderTest, TheCurrentLoaderFollowsTheModeAndIsToldToListeners) {
    Loaders& loaders = Loaders::Instance();
    std::vector<IAssetLoader*> told;
    int handle = loaders.AddLoaderListener([&](IAssetLoader* current) { told.push_back(current); });
    EXPECT_TRUE(loaders.isABMode());
    EXPECT_EQ(loaders.CurrentLoader(), nullptr) << "asset-bundle mode starts without a bundle loader";

    auto bundleLoader = std::make_shared<NoLoader>();
    // The four calls give four notices in order: the bundle loader is set, mode off selects the
    // editor loader, mode on brings the bundle loader back, and clearing it while the mode is on
    // reports null.
    loaders.SetAssetBundleLoader(bundleLoader);
    loaders.SetIsABMode(false);
    loaders.SetIsABMode(true);
    loaders.SetAssetBundleLoader(nullptr);
    EXPECT_EQ(told, (std::vector<IAssetLoader*>{bundleLoader.get(), &loaders.editorLoader(), bundleLoader.get(), nullptr}));

    // Removing the listener stops the notices but not the switch: the count stays at four while
    // the current loader still becomes the editor loader.
    loaders.RemoveLoaderListener(handle);
    loaders.SetIsABMode(false);
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(loaders.CurrentLoader(), &loaders.editorLoader());
    loaders.Dispose();
    EXPECT_FALSE(loaders.isInitialized());
}

TEST_F(AssetLoaderTest, ThePipelineManagerMakesFeedsAndReleasesTheModulesLoader) {
    PipelineModules::Reset();
    ModulesLoadHook::Run(PipelineModules::Get());
    SRPManager& manager = SRPManager::Instance();
    Loaders& loaders = Loaders::Instance();
    std::vector<std::string> loads, releases;
    auto load = [&](const std::string& name, bool) { loads.push_back(name); };
    auto release = [&](const std::string& name) { releases.push_back(name); };

    // A missing release function makes creation fail and leaves nothing behind, since the complete
    // call right after it succeeds.
    EXPECT_FALSE(manager.CreateAssetBundleLoader(load, nullptr));
    ASSERT_TRUE(manager.CreateAssetBundleLoader(load, release));
    EXPECT_FALSE(manager.CreateAssetBundleLoader(load, release)) << "one loader at a time";
    IAssetLoader* current = loaders.CurrentLoader();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current, loaders.assetBundleLoader());

    // The bundle is asked for within LoadObject itself: the name is already in the list before a
    // frame has passed.
    current->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", Record("rock"));
    EXPECT_EQ(loads, std::vector<std::string>{"lod/rocks"});
    std::string file = (dir / "rocks").string();
    // The bundle somebody waits for is kept, while the name without a waiting pool is handed back
    // to the game at once, even though its bundle is null. That is why only lod/trees is in the
    // list here.
    manager.OnAssetBundleLoaded("lod/rocks", Zemble::AssetBundle::LoadFromFile(file));
    manager.OnAssetBundleLoaded("lod/trees", nullptr);
    EXPECT_EQ(releases, std::vector<std::string>{"lod/trees"}) << "no pool waits for it";
    // The request is answered from the frame loop, not from OnAssetBundleLoaded, so a step is
    // needed before the result can be read.
    frames.Step();
    EXPECT_NE(Got("rock"), nullptr);

    manager.SetIsABMode(0);
    EXPECT_EQ(loaders.CurrentLoader(), &loaders.editorLoader());
    // Switching the mode off and on again returns the same loader object; the manager's loader
    // survives the time in editor mode.
    manager.SetIsABMode(1);
    EXPECT_EQ(loaders.CurrentLoader(), current);

    // Releasing the loader gives back the bundle it still held, which adds lod/rocks after
    // lod/trees, and clears the loader the modules see, so another one can be made.
    manager.ReleaseAssetBundleLoader();
    EXPECT_EQ(releases, (std::vector<std::string>{"lod/trees", "lod/rocks"}));
    EXPECT_EQ(loaders.assetBundleLoader(), nullptr) << "a disposed loader is not left to the modules";
    EXPECT_TRUE(manager.CreateAssetBundleLoader(load, release));
    manager.ReleaseAssetBundleLoader();
    PipelineModules::Reset();
}

TEST_F(AssetLoaderTest, TheGamesCallbacksMayReleaseTheLoaderWhileItCallsThem) {
    // Each case makes the modules' loader through the pipeline manager, as the scripts do, and
    // lets one of the game's calls release it while the loader is inside that call. Every
    // callback reads its own capture after the release: in the sanitizer build a callback
    // called in place (its storage freed by the release) or a loader gone under its own call
    // fails the run.
    enum class Releaser { Load, ReleaseForUnknownBundle, ReleaseWhenThePoolExpires, RequestCallback };
    struct Case {
        const char* name;
        Releaser releaser;
    };
    const Case cases[] = {
        {"the bundle load", Releaser::Load},
        {"the release of a bundle nobody waits for", Releaser::ReleaseForUnknownBundle},
        {"the release of an expired pool's bundle", Releaser::ReleaseWhenThePoolExpires},
        {"a request's callback", Releaser::RequestCallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PipelineModules::Reset();
        ModulesLoadHook::Run(PipelineModules::Get());
        SRPManager& manager = SRPManager::Instance();
        Loaders& loaders = Loaders::Instance();
        std::vector<std::string> said;
        bool released = false;
        int late = 0;  // calls after the release returned
        const std::string tag = "released by " + std::string(c.name);
        // Holds its own copy of the tag and reads it after the release has returned, so the read
        // touches the storage of the running callback itself.
        auto releaseNow = [&manager, &said, &released, tag](const std::string& what) {
            // The entry is added before the release starts, so a release callback that fires
            // during it comes back here and returns. The flag is set only afterwards, so calls
            // made during the release do not count as late.
            if (!said.empty()) return;
            said.push_back(what);
            manager.ReleaseAssetBundleLoader();
            said.back() += ": " + tag;
            released = true;
        };
        auto load = [&, releaseNow](const std::string& name, bool) {
            if (released) ++late;
            if (c.releaser == Releaser::Load) releaseNow("load " + name);
        };
        auto release = [&, releaseNow](const std::string& name) {
            if (released) ++late;
            if (c.releaser == Releaser::ReleaseForUnknownBundle && name == "lod/trees") releaseNow("release " + name);
            if (c.releaser == Releaser::ReleaseWhenThePoolExpires) releaseNow("release " + name);
        };
        ASSERT_TRUE(manager.CreateAssetBundleLoader(load, release));
        IAssetLoader* current = loaders.CurrentLoader();
        ASSERT_NE(current, nullptr);
        // Short enough that the two-second step further down passes it. The cast relies on the
        // manager having made a Loader.
        static_cast<Loader*>(current)->loadSetting.cacheTime = 0.5f;
        Zemble::Ref<Zemble::Object> got;
        auto callback = [&, releaseNow](Zemble::Object* object) {
            if (released) ++late;
            got = object;
            if (c.releaser == Releaser::RequestCallback) releaseNow("callback");
        };
        current->LoadObject("lod/rocks", "assets/lod/rock.txt", "rock", "TextAsset", callback);
        // In the load case the loader is already gone when LoadObject returns, so current must not
        // be used again and the remaining steps are skipped.
        if (c.releaser != Releaser::Load) {
            manager.OnAssetBundleLoaded("lod/rocks", Zemble::AssetBundle::LoadFromFile((dir / "rocks").string()));
            if (c.releaser == Releaser::ReleaseForUnknownBundle) manager.OnAssetBundleLoaded("lod/trees", nullptr);
            frames.Step();
            if (c.releaser == Releaser::ReleaseWhenThePoolExpires) {
                ASSERT_TRUE(got);
                // A pool can expire only once its object has been given back; after that, 2.0
                // seconds exceed the cache time of 0.5 and the release function is called.
                current->ReleaseObject(got.get());
                frames.StepSeconds(2.0);
            }
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(tag), std::string::npos) << said[0];
        EXPECT_TRUE(released);
        EXPECT_EQ(loaders.assetBundleLoader(), nullptr) << "the released loader is not left to the modules";
        // Three more frames give any call still pending a chance to arrive and be counted.
        frames.Step(3);
        EXPECT_EQ(late, 0) << "a released loader calls nobody";
        // A new loader can be made at once.
        EXPECT_TRUE(manager.CreateAssetBundleLoader([](const std::string&, bool) {}, [](const std::string&) {}));
        manager.ReleaseAssetBundleLoader();
        // Removes the bundle opened in this round, so the next case starts without it.
        Zemble::AssetBundle::UnloadAllAssetBundles(true);
    }
    PipelineModules::Reset();
}
