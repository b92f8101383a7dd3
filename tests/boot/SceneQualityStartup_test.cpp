// Once the game root has started the game, a camera's culling distances reach the loaded
// scene's optimisation and the quality window shows the rows its scene and configuration allow.
#include <gtest/gtest.h>

#include "GameRootTestSupport.h"
#include "platform/engine/gui/GUIPass.h"
#include "platform/engine/gui/GUIRecorder.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "render/materials/QualityConfig.h"
#include "render/materials/QualityControlActive.h"
#include "scene/CameraCullingDistance.h"
#include "scene/QualityDebugWindow.h"
#include "scene/SceneOptimize.h"

namespace boottest {
namespace {

// The window and the quality configuration are held statically and would carry over into the next
// test, so this fixture clears both on top of what GameWorld undoes.
class SceneQualityStartupTest : public GameWorld {
protected:
    // The window and configuration are cleared first, while the world that GameWorld::TearDown
    // takes apart still stands.
    void TearDown() override {
        QualityDebugWindow::Reset();
        QualityConfig::ClearInstance();
        GameWorld::TearDown();
    }
    static Zemble::GameObject* Child(const char* name, Zemble::GameObject* parent) {
        Zemble::GameObject* go = Zemble::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Looks through the labels drawn in the last recorded frame. The comparison is exact, so
    // blanks inside or after a heading count.
    static bool Shown(const std::string& heading) {
        for (const auto& r : Zemble::GUIRecorder::LastFrame())
            if (r.control == "Label" && r.text == heading) return true;
        return false;
    }
};

TEST_F(SceneQualityStartupTest, TheCamerasDistancesAndTheQualityWindowReachTheLoadedScene) {
    Zemble::GUIPass::Install();
    Pack({{"lib/startup.lua", "print_log('bare start')"}});
    Boot();
    GameRoot* root = GameRoot::Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->LuaState(), nullptr) << "the game started";

    // The loaded scene: its optimiser above "Main/Models", and effects under quality control.
    Zemble::Ref<Zemble::GameObject> main(Zemble::GameObject::Create("Main"));
    // The object stays inactive while it is put together, so the optimiser is switched on with its
    // children already in place.
    main->SetActive(false);
    Child("Models", main.get());
    Child("Effects", main.get())->AddComponent<QualityControlActive>();
    auto* scene = main->AddComponent<SceneOptimize>();
    main->SetActive(true);

    Zemble::Ref<Zemble::GameObject> eye(Zemble::GameObject::Create("Eye"));
    eye->SetTag("MainCamera");
    eye->AddComponent<Zemble::Camera>();
    auto* distances = eye->AddComponent<CameraCullingDistance>();
    // Set before the first frame, so this value can reach the scene only through the component's
    // start. The later SetDistance call must arrive at once, with no frame in between.
    distances->cullDistances[2] = 80.0f;
    frames.Step(1);
    ASSERT_TRUE(scene->cullDistances) << "the camera's start hands its distances to the scene";
    EXPECT_EQ((*scene->cullDistances)[2], 80.0f);
    distances->SetDistance(5, 150.0f);
    EXPECT_EQ((*scene->cullDistances)[5], 150.0f);

    // The window is a copy of the root's base view.
    Zemble::GameObject* view = Child("BaseView", root->gameObject());
    // The view needs its canvas and its "Root" child before CreateDebugWindow runs, because the
    // window copies what is there at that moment.
    view->AddComponent<Zemble::RectTransform>();
    view->AddComponent<Zemble::Canvas>();
    Child("Root", view)->AddComponent<Zemble::RectTransform>();
    view->SetActive(false);
    QualityConfig::Create({});
    QualityDebugWindow::CreateDebugWindow();
    frames.Step(2);
    EXPECT_TRUE(Shown("特效"));
    // The two trailing blanks belong to the heading. With other spacing this check would pass
    // whether or not the row is drawn.
    EXPECT_FALSE(Shown("水  ")) << "the scene has no water group";
    for (const char* heading : {"Bloom", "DepthField", "ColorLut", "Distortion", "AntiAliasing"}) EXPECT_TRUE(Shown(heading)) << heading;
    QualityDebugWindow::CloseDebugWindow();
}

} // namespace
} // namespace boottest
