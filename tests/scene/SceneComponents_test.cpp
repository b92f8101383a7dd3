// Camera snapshots, the looping backdrop, lighting presets and the authoring stubs on real
// cameras, UI objects and temporary textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "render/pipeline/driver/SRPManager.h"
#include "scene/CameraSnapshot.h"
#include "scene/DrawColorBoxColider.h"
#include "scene/LoopScene.h"
#include "scene/SceneLogicCheckMap.h"
#include "scene/SceneLogicCheckMapSize.h"
#include "scene/SceneLogicUtil.h"
#include "scene/SceneLightSwitch.h"
#include "support/LogCapture.h"

using namespace Zemble;
using testsupport::LogCapture;
using Zemble::UI::RawImage;

namespace {

// A RectTransform takes the place of the plain transform, which is what allows the tests to cast
// transform() to it. The parent is set without keeping the world position.
GameObject* UINode(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Sets up a camera with the snapshot component, and the background that it looks for in the scene,
// at GameRoot, UILayer, SnapShotBackground.
class CameraSnapshotTest : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<Camera> camera;
    Ref<CameraSnapshot> snapshot;
    Ref<GameObject> background;

    void SetUp() override {
        GameObject* layer = UINode("UILayer", UINode("GameRoot", nullptr));
        background = UINode("SnapShotBackground", layer);
        // The fractional size shows the rounding: the texture gets whole pixels by cutting off,
        // 1279 by 719, not 1280 by 720.
        static_cast<RectTransform*>(background->transform())->SetSizeDelta({1279.6f, 719.9f});
        GameObject* eye = GameObject::Create("SceneCamera");
        camera = eye->AddComponent<Camera>();
        snapshot = eye->AddComponent<CameraSnapshot>();
    }
};

TEST_F(CameraSnapshotTest, TheCameraRendersIntoOneTextureAndGoesOffOnTheSecondUpdate) {
    // The second call comes while a snapshot is active and must not add another raw image to the
    // background.
    snapshot->SnapShot();
    snapshot->SnapShot();
    Ref<RenderTexture> texture(snapshot->snapshotTexture());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1279);
    EXPECT_EQ(texture->height(), 719);
    EXPECT_EQ(texture->name(), "CameraSnapshot");
    EXPECT_EQ(camera->targetTexture.get(), texture.get());
    ASSERT_TRUE(snapshot->backgroundImage());
    EXPECT_EQ(snapshot->backgroundImage()->texture(), texture.get());
    EXPECT_EQ(background->GetComponents<RawImage>().size(), 1u);

    // The camera needs to stay on for a frame to render into the texture, so it goes off on the
    // second update and not on the first.
    frames.Step();
    EXPECT_TRUE(camera->enabled()) << "the first update leaves the camera on";
    frames.Step();
    EXPECT_FALSE(camera->enabled());

    // Called twice on purpose: removing a snapshot that is already gone must leave the camera on
    // and the image empty.
    snapshot->DelSnapShotImg();
    snapshot->DelSnapShotImg();
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    EXPECT_EQ(snapshot->snapshotTexture(), nullptr);
    EXPECT_FALSE(snapshot->backgroundImage()->enabled());
    EXPECT_EQ(snapshot->backgroundImage()->texture(), nullptr);

    snapshot->SnapShot();  // the raw image is reused
    EXPECT_EQ(background->GetComponents<RawImage>().size(), 1u);
    EXPECT_TRUE(snapshot->backgroundImage()->enabled());
}

// The background's size is content's: past the largest render texture, or below a pixel, the
// snapshot is taken at the nearest size a texture has instead of failing.
TEST_F(CameraSnapshotTest, BackgroundsPastATexturesSizesAreHeldToThem) {
    struct Case {
        Vector2 size;
        int width, height;
    };
    // Each side is held between 1 and 16384 on its own. 1e30 does not fit an int, so the limit has
    // to be applied before the conversion; 50.5 is cut to 50, and 0.5 is raised to 1 instead of
    // becoming 0.
    for (const Case& c : {Case{{20000.0f, 100.0f}, 16384, 100}, Case{{1e30f, 50.5f}, 16384, 50}, Case{{0.5f, 10.0f}, 1, 10}}) {
        SCOPED_TRACE(::testing::Message() << c.size.x << " x " << c.size.y);
        static_cast<RectTransform*>(background->transform())->SetSizeDelta(c.size);
        ASSERT_NO_THROW(snapshot->SnapShot());
        ASSERT_TRUE(snapshot->snapshotTexture());
        EXPECT_EQ(snapshot->snapshotTexture()->width(), c.width);
        EXPECT_EQ(snapshot->snapshotTexture()->height(), c.height);
        // Ends the snapshot so that the next size starts from a clean state.
        snapshot->DelSnapShotImg();
    }
}

TEST_F(CameraSnapshotTest, WithoutABackgroundNothingIsShownButTheSnapshotCountsAsActive) {
    // The background is missing from the scene, so there is no size to take and no texture is
    // made. The active flag is set regardless, and it is what makes the later update switch the
    // camera off and DelSnapShotImg switch it on again.
    Object::DestroyImmediate(background.get());
    snapshot->SnapShot();
    EXPECT_TRUE(snapshot->snapshotActive());
    EXPECT_EQ(snapshot->snapshotTexture(), nullptr);
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
    frames.Step(3);
    EXPECT_FALSE(camera->enabled()) << "the update switches the camera off all the same";
    snapshot->DelSnapShotImg();
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(snapshot->snapshotActive());
}

// Three strips lie 38 apart along z, the distance at which they touch. The component moves them
// and puts a strip that has passed its threshold behind the others.
class LoopSceneTest : public ::testing::Test {
protected:
    FrameStepper frames;
    Ref<LoopScene> loop;
    Ref<GameObject> s1, s2, s3;

    void SetUp() override {
        GameObject* root = GameObject::Create("Backdrop");
        loop = root->AddComponent<LoopScene>();
        s1 = Strip("S1", 0, root);
        s2 = Strip("S2", 38, root);
        s3 = Strip("S3", 76, root);
        loop->s1 = s1;
        loop->s2 = s2;
        loop->s3 = s3;
        loop->camera = GameObject::Create("BackdropCamera")->AddComponent<Camera>();
    }
    static GameObject* Strip(const char* name, float z, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition({0, 0, z});
        return go;
    }
    static float Z(const Ref<GameObject>& go) { return go->transform()->localPosition().z; }
};

TEST_F(LoopSceneTest, StripsStayTouchingAsTheyAreRecycledInOrder) {
    frames.Step(1, 1.0);  // Start
    // 40 steps of 0.5 cover 20 seconds of movement. Recycling changes which strip is in front, so
    // the positions are sorted before the two gaps are compared with 38.
    for (int i = 0; i < 40; ++i) {
        frames.Step(1, 0.5);
        float zs[] = {Z(s1), Z(s2), Z(s3)};
        std::sort(std::begin(zs), std::end(zs));
        EXPECT_NEAR(zs[1] - zs[0], 38.0f, 1e-3f) << "frame " << i;
        EXPECT_NEAR(zs[2] - zs[1], 38.0f, 1e-3f) << "frame " << i;
    }

    // Two strips past their thresholds in one frame: 1 goes behind 3, then 2 behind the new 1.
    s1->transform()->SetLocalPosition({1, 2, -20});
    s2->transform()->SetLocalPosition({0, 0, -40});
    s3->transform()->SetLocalPosition({0, 0, 0});
    // With the speed at 0 the positions come from recycling alone: strip 1 goes to 0 + 38 = 38,
    // then strip 2 to 38 + 38 = 76. Strip 2 has to see the new place of strip 1, so the order of
    // the checks matters. Only z is replaced; x and y stay 1 and 2.
    loop->mSpeed = 0;
    frames.Step();
    EXPECT_FLOAT_EQ(Z(s1), 38.0f);
    EXPECT_FLOAT_EQ(s1->transform()->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(s1->transform()->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(Z(s2), 76.0f);
    EXPECT_FLOAT_EQ(Z(s3), 0.0f);
}

TEST_F(LoopSceneTest, SwitchingTheTextureHoldsOneAndGivesItBackThroughTheManager) {
    using Vesk::Rendering::SRP::SRPManager;
    SRPManager& manager = SRPManager::Instance();
    // The manager is shared by the whole process, so the counts are compared with this starting
    // value and not with fixed numbers.
    const size_t before = manager.trackedCount();
    RawImage* image = UINode("Screen", nullptr)->AddComponent<RawImage>();
    LogCapture log;

    loop->SwitchRt(nullptr);
    EXPECT_EQ(manager.trackedCount(), before) << "no image: no texture taken";
    EXPECT_TRUE(log.Contains(LogType::Error, "SwitchRt"));

    loop->SwitchRt(image);
    Ref<RenderTexture> first(loop->backdropTexture());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->depth(), 16);
    EXPECT_EQ(loop->camera->targetTexture.get(), first.get());
    // A second switch gives the held texture back before or while taking another, so the count
    // stays one above the start. The new texture may be a reused object, which is why it is not
    // compared with the first one.
    loop->SwitchRt(image);
    EXPECT_NE(loop->backdropTexture(), nullptr);
    EXPECT_EQ(image->texture(), loop->backdropTexture());
    EXPECT_EQ(manager.trackedCount(), before + 1);

    loop->SwitchRt(nullptr);
    EXPECT_EQ(manager.trackedCount(), before + 1) << "refused without touching the texture held";

    // The camera sits on another object and outlives the loop component; the Ref keeps it
    // reachable once the loop's own field is gone. Its target must be cleared, as the texture has
    // been handed back.
    Ref<Camera> camera(loop->camera.get());
    Object::DestroyImmediate(loop.get());
    EXPECT_EQ(manager.trackedCount(), before) << "no stale entry in the manager's list";
    EXPECT_EQ(camera->targetTexture.get(), nullptr);
}

TEST(SceneLightSwitchTest, EachPresetSetsTheGlobalsAndShowsOnlyItsLights) {
    FrameStepper frames;
    // The render settings are global, so they are reset before the test and again at its end.
    RenderSettings::Reset();
    auto* sw = GameObject::Create("Lighting")->AddComponent<SceneLightSwitch>();
    Ref<GameObject> warmLights(GameObject::Create("Warm"));
    Ref<GameObject> coolLights(GameObject::Create("Cool"));
    sw->warm.ambientMode = AmbientMode::Flat;
    sw->warm.ambientIntensity = 1.5f;
    sw->warm.ambientLight = Color(1, 0.5f, 0, 1);
    sw->warm.fog = true;
    sw->warm.lightGroup = warmLights;
    sw->cool.ambientMode = AmbientMode::Trilight;
    sw->cool.ambientIntensity = 0.5f;
    sw->cool.ambientSkyColor = Color(0, 0, 1, 1);
    sw->cool.lightGroup = coolLights;

    // The cool preset leaves fog at its default, so the false here comes from the preset and the
    // later true from the warm one.
    sw->ActiveCool();
    EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Trilight);
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FALSE(warmLights->activeSelf());
    EXPECT_TRUE(coolLights->activeSelf());
    // The warm preset is applied twice: choosing the one already active must give the same result
    // and not toggle its lights.
    for (int i = 0; i < 2; ++i) {
        sw->ActiveWarm();
        EXPECT_EQ(RenderSettings::ambientMode, AmbientMode::Flat);
        EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 1.5f);
        EXPECT_FLOAT_EQ(RenderSettings::ambientLight.g, 0.5f);
        EXPECT_TRUE(RenderSettings::fog);
        EXPECT_TRUE(warmLights->activeSelf());
        EXPECT_FALSE(coolLights->activeSelf());
    }
    RenderSettings::Reset();
}

TEST(SceneAuthoringStubs, TheColliderBoxDrawerRemovesItselfWhenItWakes) {
    FrameStepper frames;
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<DrawColorBoxColider>();
    // The component removes itself on waking, and the step gives a deferred removal time to take
    // effect before the lookup.
    frames.Step();
    EXPECT_EQ(go->GetComponent<DrawColorBoxColider>(), nullptr);
}

// The map-check types stay so that content naming them still builds; they hold nothing.
static_assert(std::is_empty_v<SceneLogicCheckMap> && std::is_empty_v<SceneLogicCheckMapSize> && std::is_empty_v<SceneLogicUtil>);

} // namespace
