// Additive scenes and detail scenes loaded from real bundles through the asset pipeline.
#include <gtest/gtest.h>

#include "support/assets/AssetTestFixture.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "scene/SceneAdditive.h"
#include "scene/SceneDetails.h"
#include "support/LogCapture.h"

using namespace assets_test;
using namespace Zemble;

namespace {

// Starts the asset pipeline on a shipped store for each test. Loads finish over several frames, so
// the tests poll with StepUntil and do not expect a scene right after a call.
class SceneAdditiveTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Ship(GameStore());
        StartPipeline();
    }
    static bool TownLoaded() { return SceneManager::GetSceneByName("Town").isLoaded(); }
    // The object is returned inactive, because enabling the component starts the load and the
    // scene's asset has to be known by then. Tests that just ask for the scene's name never
    // activate it.
    Game::SceneAdditive* Additive(const std::string& assetName) {
        GameObject* go = GameObject::Create("Additive");
        go->SetActive(false);
        auto* additive = go->AddComponent<Game::SceneAdditive>();
        additive->sceneAsset = Takrel::AssetID("scenes/town", assetName);
        return additive;
    }
};

// Switching during a load neither cancels it nor starts a second one. The last state asked for is
// applied on completion: the scene is loaded, with its root objects inactive.
TEST_F(SceneAdditiveTest, ADisableDuringTheLoadEndsHidden) {
    Ref<Game::SceneAdditive> additive(Additive("Town.scene"));
    additive->gameObject()->SetActive(true);
    EXPECT_TRUE(additive->loading());
    additive->SetEnabled(false);
    additive->SetEnabled(true);  // ignored while loading
    additive->SetEnabled(false);
    ASSERT_TRUE(StepUntil([&] { return !additive->loading(); }));
    ASSERT_TRUE(additive->sceneHandle().IsValid());
    ASSERT_TRUE(TownLoaded());
    for (GameObject* root : additive->sceneHandle().GetRootGameObjects()) EXPECT_FALSE(root->activeSelf());
}

TEST_F(SceneAdditiveTest, ASceneShownAgainIsNotLoadedTwice) {
    Ref<Game::SceneAdditive> additive(Additive("Town.scene"));
    // The scene's name is the asset name without folder and extension, so all three spellings lead
    // to "Town".
    EXPECT_EQ(additive->SceneName(), "Town");
    EXPECT_EQ(Additive("Town")->SceneName(), "Town");
    EXPECT_EQ(Additive("Assets/Scenes/Town.scene")->SceneName(), "Town") << "a scene kept in a folder";
    additive->gameObject()->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return !additive->loading(); }));
    ASSERT_TRUE(additive->sceneHandle().IsValid());
    // The root is kept by Ref while it is visible, so the same object can be checked after it has
    // been hidden.
    Ref<GameObject> townRoot(GameObject::Find("TownRoot"));
    ASSERT_TRUE(townRoot);

    additive->SetEnabled(false);
    EXPECT_FALSE(townRoot->activeSelf());
    EXPECT_TRUE(TownLoaded());
    additive->SetEnabled(true);
    EXPECT_FALSE(additive->loading()) << "shown again, not loaded";
    EXPECT_TRUE(townRoot->activeSelf());
    // The count of 2 is the scene the test runs in plus one Town; a repeated load would make it 3.
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    // Destroy takes effect later and unloading needs frames too, hence the steps before the check.
    Object::Destroy(additive->gameObject());
    frames.Step(3);
    EXPECT_FALSE(TownLoaded());
}

// A scene asset given with its folder must still match the loaded scene, which goes by its short
// name. Otherwise the handle would be invalid, and enabling again would load a second copy.
TEST_F(SceneAdditiveTest, ASceneKeptInAFolderIsFoundOnceLoadedAndShownAgainWithoutALoad) {
    Ref<Game::SceneAdditive> additive(Additive("Assets/Scenes/Town.scene"));
    additive->gameObject()->SetActive(true);
    ASSERT_TRUE(StepUntil([&] { return !additive->loading(); }));
    ASSERT_TRUE(additive->sceneHandle().IsValid());
    additive->SetEnabled(false);
    additive->SetEnabled(true);
    EXPECT_FALSE(additive->loading());
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneAdditiveTest, DestroyedWhileLoadingTheSceneIsUnloadedOnCompletion) {
    Ref<Game::SceneAdditive> additive(Additive("Town"));
    additive->gameObject()->SetActive(true);
    ASSERT_TRUE(additive->loading());
    Object::DestroyImmediate(additive->gameObject());
    // The scene may be loaded and unloaded within a single step, which polling TownLoaded could
    // miss. The listener remembers the moment, so the test can tell an unloaded scene from one
    // that never arrived.
    bool sawLoaded = false;
    int listener = SceneManager::AddSceneLoaded([&](Scene scene, LoadSceneMode) { sawLoaded = sawLoaded || scene.name() == "Town"; });
    ASSERT_TRUE(StepUntil([&] { return sawLoaded; }));
    // The listener refers to a local variable and has to go before the test returns.
    SceneManager::RemoveSceneLoaded(listener);
    ASSERT_TRUE(StepUntil([&] { return !TownLoaded(); }));
}

TEST_F(SceneAdditiveTest, ADetailSceneLoadsOnceAndLogsItsFlags) {
    testsupport::LogCapture log;
    GameObject* a = GameObject::Create("Details");
    a->SetActive(false);
    a->AddComponent<SceneDetails>()->detailScene = Takrel::AssetID("scenes/town", "Assets/Scenes/Town.scene");
    a->SetActive(true);
    EXPECT_TRUE(log.Contains("False, False"));
    ASSERT_TRUE(StepUntil([&] { return TownLoaded(); }));

    log.Clear();
    GameObject* b = GameObject::Create("Details2");
    b->SetActive(false);
    // The same scene is named without its folder this time. It has to be recognised as loaded,
    // which the flags in the log and the unchanged scene count confirm.
    b->AddComponent<SceneDetails>()->detailScene = Takrel::AssetID("scenes/town", "Town.scene");
    b->SetActive(true);
    EXPECT_TRUE(log.Contains("True, True"));
    frames.Step(3);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

} // namespace
