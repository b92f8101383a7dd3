/*
 * Tests the global quality level, the settings it pushes to the engine, and a component that
 * switches objects by level. Setting a new level applies the matching record of the loaded config,
 * if there is one, and calls the registered listeners in order. QualityControlActive is such a
 * listener: it turns targets on or off from per-level flags and can be held at a level of its own.
 * Level, config and listeners are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "render/materials/QualityConfig.h"
#include "render/materials/QualityControlActive.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshRenderer.h"
#include "tests/render/materials/MaterialsTestSupport.h"

using Zemble::GameObject;
using Zemble::QualitySettings;

namespace {

class QualityConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters. Stopping drops listeners but leaves the level at 2, so the level is
        // set to 0 afterwards, when nobody is listening and no config can apply it. Resetting
        // QualitySettings turns journaling off, so it is switched on last.
        QualityConfig::OnGameStop();  // no listeners
        QualityConfig::ClearInstance();
        QualityConfig::SetQualityLevel(0);
        QualitySettings::Reset();
        QualitySettings::SetJournaling(true);
    }
    void TearDown() override {
        QualityConfig::ClearInstance();
        QualityConfig::OnGameStop();
        QualityConfig::SetQualityLevel(0);
    }
    // Three records with a few fields changed in each, so a check can tell which record was
    // applied.
    static std::vector<QualityLevel> Levels() {
        std::vector<QualityLevel> levels(3);
        levels[0].name = "High";
        levels[0].antiAliasing = 4;
        levels[1].name = "Mid";
        levels[1].antiAliasing = 2;
        levels[1].lodBias = 1.0f;
        levels[2].name = "Low";
        levels[2].vSyncCount = 2;
        levels[2].maximumLODLevel = 1;
        return levels;
    }

    MaterialsTests::RenderedWorld world;
};

TEST_F(QualityConfigTest, ListenersHearChangesAndAFailingOneDoesNotStopTheNext) {
    std::vector<std::string> heard;
    QualityConfig::ListenQualityChanged([&] { heard.push_back("a"); });
    QualityConfig::ListenQualityChanged([] { throw std::runtime_error("broken listener"); });
    auto node = QualityConfig::ListenQualityChanged([&] { heard.push_back("c"); });
    QualityConfig::SetQualityLevel(0);
    EXPECT_TRUE(heard.empty()) << "the same level calls nobody";
    QualityConfig::SetQualityLevel(1);
    // The exception from the middle listener is caught inside the change, so the third one is
    // still called.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
    QualityConfig::UnlistenQualtiy(node);
    QualityConfig::UnlistenQualtiy(node);  // twice: nothing
    QualityConfig::SetQualityLevel(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c", "a"}));
}

TEST_F(QualityConfigTest, SettingsArePushedInOrderPipelineAssetFirst) {
    // The level is remembered even though there is nothing to apply, and creating the config below
    // applies this level 1, not level 0.
    QualityConfig::SetQualityLevel(1);  // no asset yet: nothing is applied
    EXPECT_TRUE(QualitySettings::journal().empty());

    MaterialsTests::ProbePipelineAsset midAsset;
    auto levels = Levels();
    levels[1].renderPipeline = &midAsset;
    // Loading pushes the current level's settings at once, so renderPipeline has to be set on the
    // record before this call.
    QualityConfig* config = QualityConfig::Create(levels);
    ASSERT_EQ(QualityConfig::Instance(), config);
    const std::vector<std::string> order = {"renderPipeline",   "GraphicsSettings.renderPipelineAsset",
                                            "anisotropicFiltering", "antiAliasing",
                                            "billboardsFaceCameraPosition", "skinWeights",
                                            "vSyncCount",       "lodBias",
                                            "maximumLODLevel",  "particleRaycastBudget",
                                            "maxQueuedFrames",  "asyncUploadBufferSize",
                                            "asyncUploadTimeSlice", "realtimeReflectionProbes"};
    EXPECT_EQ(QualitySettings::journal(), order) << "loading applies the level current then";
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_FLOAT_EQ(QualitySettings::lodBias(), 1.0f);
    EXPECT_EQ(QualitySettings::renderPipeline(), &midAsset);
    EXPECT_EQ(Zemble::GraphicsSettings::renderPipelineAsset(), &midAsset);

    QualityConfig::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(QualitySettings::maximumLODLevel(), 1);
    // Only three records exist, so index 7 matches none and the vSyncCount of 2 from the last
    // valid level stays.
    QualityConfig::SetQualityLevel(7);  // past the records: the engine keeps level 2's
    EXPECT_EQ(QualitySettings::vSyncCount(), 2);

    EXPECT_EQ(config->GetLevelCount(), 3);
    // The lookup returns a pointer into the config's own levels, so it must not be used after the
    // config is gone. Unknown names and an index equal to the count give null.
    EXPECT_EQ(config->GetLevel("Mid"), &config->levels[1]);
    EXPECT_EQ(config->GetLevel("Ultra"), nullptr);
    EXPECT_EQ(config->GetLevel(3), nullptr);
    QualityConfig::ClearInstance();
    EXPECT_EQ(QualityConfig::Instance(), nullptr);
    QualitySettings::Reset();
    EXPECT_TRUE(QualitySettings::journal().empty());
    QualitySettings::SetVSyncCount(0);
    EXPECT_TRUE(QualitySettings::journal().empty()) << "journaling is off after a reset";
    // midAsset is local to this test and is destroyed before the fixture, so the engine must let
    // go of it here.
    Zemble::GraphicsSettings::Reset();
}

TEST_F(QualityConfigTest, GameStopLeavesLevelTwoAndNoListeners) {
    int calls = 0;
    QualityConfig::ListenQualityChanged([&] { ++calls; });
    QualityConfig::OnGameStop();
    // Stopping sets the level without telling anyone; the counter below stays 0 because the
    // listener was dropped.
    EXPECT_EQ(QualityConfig::QualityLevel(), 2);
    QualityConfig::SetQualityLevel(1);
    EXPECT_EQ(calls, 0);
    // No config is loaded in this test, and the maximum level then reads 0.
    EXPECT_EQ(QualityConfig::GetMaxQualityLevel(), 0);
}

class QualityControlActiveTest : public QualityConfigTest {
protected:
    // Two targets: a child object on at levels 0 and 1, a renderer on at level 0 only.
    QualityControlActive* Make() {
        auto* root = GameObject::Create("root");
        // The root stays inactive until the controls are filled in, so the component first applies
        // its level with its full target list.
        root->SetActive(false);
        child = GameObject::Create("child");
        child->transform()->SetParent(root->transform());
        renderer = root->AddComponent<Zemble::MeshRenderer>();
        auto* control = root->AddComponent<QualityControlActive>();
        // Flags are indexed by level, and a level past the end of the list means off. The entry
        // with a null target is there to be skipped.
        control->controls = {{child, {true, true}}, {renderer, {true}}, {nullptr, {true}}};
        root->SetActive(true);
        return control;
    }
    GameObject* child = nullptr;
    Zemble::MeshRenderer* renderer = nullptr;
};

TEST_F(QualityControlActiveTest, FollowsTheGlobalLevelAndTwoFlagsMeanOffFromLevelTwo) {
    QualityControlActive* control = Make();
    EXPECT_EQ(control->GetQualityLevel(), 0);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(renderer->enabled());
    QualityConfig::SetQualityLevel(1);
    EXPECT_TRUE(child->activeSelf());
    // The renderer has a flag for level 0 only, so level 1 already switches it off, while the
    // child lasts until level 2.
    EXPECT_FALSE(renderer->enabled());
    QualityConfig::SetQualityLevel(2);
    EXPECT_FALSE(child->activeSelf());
    QualityConfig::SetQualityLevel(3);
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(QualityControlActiveTest, OverrideIgnoresGlobalChangesUntilReset) {
    QualityControlActive* control = Make();
    control->SetOverrideLevel(1);
    EXPECT_FALSE(renderer->enabled());
    QualityConfig::SetQualityLevel(2);
    EXPECT_EQ(control->GetQualityLevel(), 1);
    // Global level 2 would turn the child off; it stays on because the override of 1 still
    // decides.
    EXPECT_TRUE(child->activeSelf());
    control->ResetOverrideLevel();
    // Resetting applies the current global level at once, including the change that was ignored
    // while the override was in force.
    EXPECT_EQ(control->GetQualityLevel(), 2);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(control->overrideLevel(), -1);
}

TEST_F(QualityControlActiveTest, OverrideEqualToTheGlobalLevelReplacesAForcedLevel) {
    QualityControlActive* control = Make();  // global 0 applied
    control->ForceSetQualityLevel(2);
    EXPECT_FALSE(child->activeSelf());
    // The override equals the global level, but the targets still show the forced level 2. It must
    // therefore be applied again, not skipped as unchanged.
    control->SetOverrideLevel(0);
    EXPECT_EQ(control->GetQualityLevel(), 0);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(renderer->enabled());
}

// A listener earlier in the list takes a later one off, or destroys the component behind it,
// while the change is told: the later one hears nothing more (in the sanitizer build, a
// destroyed component told the change fails the run).
TEST_F(QualityControlActiveTest, AListenerTakenOffByAnEarlierOneIsNotTold) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "its component destroyed" : "taken off");
        QualityConfig::SetQualityLevel(0);
        std::vector<std::string> heard;
        QualityConfig::ListenerNode later = 0;
        Zemble::Ref<QualityControlActive> control;
        // Registered before the component is made, so it is told first. It captures control and
        // later by reference because both get their values only afterwards.
        auto first = QualityConfig::ListenQualityChanged([&] {
            heard.push_back("first");
            if (destroy) Zemble::Object::DestroyImmediate(control->gameObject());
            else QualityConfig::UnlistenQualtiy(later);
        });
        // Activation registers the component between the two lambdas, giving the order first,
        // component, later.
        control = Make();
        later = QualityConfig::ListenQualityChanged([&] { heard.push_back("later"); });
        QualityConfig::SetQualityLevel(2);
        // When the first listener destroys the component, later is still registered and is told.
        // When it takes later off, only first is heard.
        const std::vector<std::string> expected = destroy ? std::vector<std::string>{"first", "later"} : std::vector<std::string>{"first"};
        EXPECT_EQ(heard, expected);
        // The child belongs to the destroyed object in one pass, so it is checked only in the
        // other.
        if (destroy) EXPECT_FALSE(control);
        else EXPECT_FALSE(child->activeSelf()) << "the component between them still followed";
        // The next pass needs an empty list. Taking later off a second time does nothing.
        QualityConfig::UnlistenQualtiy(first);
        QualityConfig::UnlistenQualtiy(later);
        if (control) Zemble::Object::DestroyImmediate(control->gameObject());
    }
}

TEST_F(QualityControlActiveTest, DestroyedComponentStopsListening) {
    QualityControlActive* control = Make();
    // Only the component is destroyed; the root and child remain, so a call that still reached it
    // would show as the child being switched off.
    Zemble::Object::DestroyImmediate(control);
    QualityConfig::SetQualityLevel(2);  // would reach a dead listener
    EXPECT_TRUE(child->activeSelf());
}

} // namespace
