/*
 * Opens and closes the quality debug window through its static calls and judges it by the objects
 * it creates and by the labels and toggles recorded in the last drawn frame. The window finds its
 * place by the scene's object names and draws rows according to which quality controls,
 * configuration and pipeline asset are present. Drawing also writes: a pass pins the
 * post-processing switches, so the tests step frames between a change and the check of its effect.
 * The window, the configuration and the quality manager are static state, which the fixture resets
 * around each test.
 */
#include <gtest/gtest.h>

#include "framework/ui/views/UIBlock.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "render/materials/QualityConfig.h"
#include "render/materials/QualityControlActive.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "scene/QualityDebugBehaivor.h"
#include "scene/QualityDebugWindow.h"
#include "tests/render/pipeline/PipelineTestFixture.h"

#include "tests/scene/GameRootStandIn.h"

using namespace pipelinetest;

namespace {

// Holds the reset of the static state and the helpers that build the expected hierarchy and search
// the recorded drawing.
class QualityDebugWindowTest : public PipelineTest {
protected:
    // The resets run before a test as well as after it, so a window or counters left by another
    // suite in the same process cannot leak in. The GUI pass is installed here because the rows
    // are checked through what it records.
    QualityDebugWindowTest() {
        QualityDebugWindow::Reset();
        QualityConfig::ClearInstance();
        PipelineQualityManager::Instance().Clear();
        Zemble::GUIPass::Install();
    }
    // The graphics settings are reset too, since one test installs the fixture's pipeline asset
    // there and the setting would otherwise outlast the fixture.
    ~QualityDebugWindowTest() override {
        QualityDebugWindow::Reset();
        QualityConfig::ClearInstance();
        PipelineQualityManager::Instance().Clear();
        Zemble::GraphicsSettings::Reset();
    }
    // "GameRoot" with its component and an inactive "BaseView" template holding a "Root".
    void MakeGameRoot() {
        // The names form the path the window relies on: GameRoot, then BaseView, then Root. The
        // view is switched off last, so a copy of it starts out inactive and the window has to
        // activate it.
        auto* root = Zemble::GameObject::Create("GameRoot");
        root->AddComponent<GameRoot>();
        auto* view = Zemble::GameObject::Create("BaseView");
        view->AddComponent<Zemble::RectTransform>();
        view->AddComponent<Zemble::Canvas>();
        view->transform()->SetParent(root->transform(), false);
        auto* inner = Zemble::GameObject::Create("Root");
        inner->AddComponent<Zemble::RectTransform>();
        inner->transform()->SetParent(view->transform(), false);
        view->SetActive(false);
    }
    // Returns null when either the root object or the copy is absent, which lets a test state that
    // nothing was opened.
    static Zemble::GameObject* Clone() {
        Zemble::GameObject* root = Zemble::GameObject::Find("GameRoot");
        Zemble::Transform* t = root ? root->transform()->Find("BaseView(Clone)") : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // The text has to match exactly, including the two trailing spaces of the water heading.
    static bool Shown(const std::string& heading) {
        for (const auto& r : Zemble::GUIRecorder::LastFrame())
            if (r.control == "Label" && r.text == heading) return true;
        return false;
    }
    // The toggle drawn with that text after the heading.
    static const Zemble::GUIDrawRecord* Option(const std::string& heading, const std::string& text) {
        // Each label sets the flag anew, so a toggle belongs to the nearest label before it.
        // Toggles with equal text, such as "ui" under several headings, are told apart this way. A
        // null result means the row was not drawn.
        bool after = false;
        for (const auto& r : Zemble::GUIRecorder::LastFrame()) {
            if (r.control == "Label") after = r.text == heading;
            else if (after && r.control == "Toggle" && r.text == text) return &r;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(QualityDebugWindowTest, WithoutTheStartUpComponentBothCallsDoNothing) {
    // An object of the right name without the GameRoot component must not be enough: no copy
    // appears, and the view keeps its active state.
    auto* root = Zemble::GameObject::Create("GameRoot");  // the object alone
    auto* view = Zemble::GameObject::Create("BaseView");
    view->transform()->SetParent(root->transform(), false);
    QualityDebugWindow::CreateDebugWindow();
    QualityDebugWindow::CloseDebugWindow();
    EXPECT_EQ(Clone(), nullptr);
    EXPECT_TRUE(view->activeSelf());
}

TEST_F(QualityDebugWindowTest, OpeningCopiesTheBaseViewOverABlockerAndClosingHidesIt) {
    MakeGameRoot();
    Zemble::Screen::SetResolution(1280, 720);
    QualityDebugWindow::CreateDebugWindow();
    Zemble::GameObject* clone = Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeSelf());
    // 32767 is the largest signed 16-bit value, so no canvas with a sorting order in that range is
    // drawn above the window.
    EXPECT_EQ(clone->GetComponent<Zemble::Canvas>()->sortingOrder(), 32767);
    Zemble::Transform* inner = clone->transform()->Find("Root");
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner->gameObject()->GetComponent<QualityDebugBehaivor>(), nullptr);
    Zemble::Transform* block = inner->Find("UIBlock");
    ASSERT_NE(block, nullptr);
    EXPECT_NE(block->gameObject()->GetComponent<Takrel::UIBlock>(), nullptr);
    frames.Step(2);
    auto* rect = dynamic_cast<Zemble::RectTransform*>(block);
    // A quarter of the screen each way: 1280 / 4 = 320 and 720 / 4 = 180, hanging from the top
    // left corner by the pivot (0, 1).
    EXPECT_EQ(rect->sizeDelta(), Zemble::Vector2(320, 180));
    EXPECT_EQ(rect->pivot(), Zemble::Vector2(0, 1));

    // Closing deactivates the copy and keeps it, which is why the pointers taken above stay usable
    // for the second opening.
    QualityDebugWindow::CloseDebugWindow();
    EXPECT_FALSE(clone->activeSelf());
    // Again: the same copy, one behaviour.
    QualityDebugWindow::CreateDebugWindow();
    EXPECT_EQ(Clone(), clone);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(inner->gameObject()->GetComponents<QualityDebugBehaivor>().size(), 1u);
}

TEST_F(QualityDebugWindowTest, RowsFollowWhatTheSceneAndTheConfigurationProvide) {
    MakeGameRoot();
    QualityDebugWindow::CreateDebugWindow();
    frames.Step(2);
    // With neither quality controls, nor a configuration, nor the pipeline's asset in place, the
    // window opens but leaves all these rows out.
    for (const char* heading : {"特效", "水  ", "OptimizeBloom", "Bloom", "IsHDR"}) EXPECT_FALSE(Shown(heading)) << heading;

    // A scene whose effects carry their quality control (its waters do not), and a quality
    // configuration.
    auto* main = Zemble::GameObject::Create("Main");
    auto* effectsGroup = Zemble::GameObject::Create("Effects");
    effectsGroup->transform()->SetParent(main->transform(), false);
    auto* effects = effectsGroup->AddComponent<QualityControlActive>();
    Zemble::GameObject::Create("Waters")->transform()->SetParent(main->transform(), false);
    QualityConfig::Create({});
    // Level 2 is the one drawn as "低", so that toggle must be on and "高" off.
    effects->ForceSetQualityLevel(2);
    frames.Step(2);
    EXPECT_TRUE(Shown("特效"));
    EXPECT_FALSE(Shown("水  ")) << "no water quality control";
    ASSERT_NE(Option("特效", "低"), nullptr);
    EXPECT_TRUE(Option("特效", "低")->on);
    EXPECT_FALSE(Option("特效", "高")->on);
    for (const char* heading : {"Bloom", "DepthField", "ColorLut", "Distortion", "AntiAliasing"}) EXPECT_TRUE(Shown(heading)) << heading;
    EXPECT_FALSE(Shown("OptimizeBloom")) << "the engine's asset is not the pipeline's";
    EXPECT_FALSE(Shown("IsHDR"));

    // Installing the asset in the graphics settings is what brings up the asset rows; the fixture
    // owning one is not enough.
    Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
    asset->postProcessing.bloomPyramidSize = 4;
    asset->quality.mainCameraResolution = RtDimensionSize::Percent70;
    frames.Step(2);
    EXPECT_TRUE(Shown("OptimizeBloom"));
    ASSERT_NE(Option("BloomPyramidSize", "4"), nullptr);
    EXPECT_TRUE(Option("BloomPyramidSize", "4")->on);
    EXPECT_TRUE(Option("MainCameraResolution", "Percent70")->on);
    EXPECT_FALSE(Option("MainCameraResolution", "Full")->on);
    // The toggles are drawn from the current values and their results are written back, so an idle
    // pass has to reproduce 4 and level 2 exactly.
    EXPECT_EQ(asset->postProcessing.bloomPyramidSize, 4) << "a pass without input changes nothing";
    EXPECT_EQ(effects->GetQualityLevel(), 2);
}

TEST_F(QualityDebugWindowTest, OpeningPinsThePostSwitchesOfBothCameraKinds) {
    MakeGameRoot();
    QualityConfig::Create({});
    PipelineQualityManager& quality = PipelineQualityManager::Instance();
    // Without overrides the UI bloom follows the UI counters: none yet, so off.
    ASSERT_FALSE(quality.IsUIPostProcessingEnabled(PostProcessingFlag::Bloom));
    QualityDebugWindow::CreateDebugWindow();
    frames.Step(2);
    EXPECT_FALSE(Option("Bloom", "ui")->on);
    EXPECT_TRUE(Option("Bloom", "scene")->on);
    // Pinned as drawn: the counters no longer change them.
    quality.AddUIEffectCount(1);
    // With one effect and one model counted, the UI bloom would be on by the counters, as the
    // check after the override's removal shows. Staying off here therefore proves that the
    // override wins.
    quality.AddUIModelCount(1);
    frames.Step(2);
    EXPECT_FALSE(quality.IsUIPostProcessingEnabled(PostProcessingFlag::Bloom));
    EXPECT_FALSE(quality.IsUIPostProcessingEnabled(PostProcessingFlag::AntiAliasing));
    EXPECT_FALSE(Option("Bloom", "ui")->on);
    // Removing the overrides lets the counters decide again, until the next pass pins them.
    quality.RemoveUIPostProcessingOverrideState(PostProcessingFlag::Bloom);
    EXPECT_TRUE(quality.IsUIPostProcessingEnabled(PostProcessingFlag::Bloom));
    // The window is closed before the next frame is stepped, so no pass can pin the switch again
    // after the removal.
    QualityDebugWindow::CloseDebugWindow();
    frames.Step(2);
    EXPECT_TRUE(quality.IsUIPostProcessingEnabled(PostProcessingFlag::Bloom)) << "a closed window writes nothing";
}
