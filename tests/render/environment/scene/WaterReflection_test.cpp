/*
 * Checks how WaterReflection, ReflectionCom and WaterWaveCom add themselves to and remove
 * themselves from the Features list, and what they set up on the features they own. Objects are
 * made inactive, given their components and settings, then activated, because registration happens
 * on enable. Static state links the tests: the main camera, the water instance count, the helper's
 * reflection plane and the Features singleton, which the fixture resets. The tests then drive
 * visibility callbacks, camera render steps or frames by hand and look at the list and the
 * features again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/environment/scene/ReflectionCom.h"
#include "render/environment/scene/ReflectionHelper.h"
#include "render/environment/scene/WaterReflection.h"
#include "render/environment/scene/WaterWaveCom.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/QzFeaturesSettings.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering;
using namespace Vesk::Rendering::SRP;
using Zemble::GameObject;
using Zemble::Ref;

namespace {

// Logged when one water too many is created; it asks the user not to put several reflective waters
// in one scene. The match is on the text, so it must stay identical to the component's message.
constexpr const char* kTooMany = "[WaterReflection] 请不要在一个场景里使用多个反射水";

class WaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Features::ResetInstance();
        // The counter is static and decides both validity and the texture suffix, so a leftover
        // from another test would shift the names and the limit.
        WaterReflection::instanceCount = 0;
        mainGo = GameObject::Create("main");
        mainGo->SetTag("MainCamera");
        mainCamera = mainGo->AddComponent<Zemble::Camera>();
        Cameras::mainCamera = mainCamera;
        waterShader = Zemble::Shader::Create("Test/Water");
        // A water is valid when its shader declares this property. The spelling is part of the
        // contract and has to match the component's exactly.
        waterShader->DeclareProperty("_WaterRefelctionTexture", "2D");
    }
    void TearDown() override {
        for (auto& go : made) Zemble::Object::Destroy(go.get());
        Zemble::Object::Destroy(mainGo.get());
        // Runs the deferred destruction, so the components shut down before the static camera,
        // plane and feature list they use are cleared.
        frames.Step(1);
        Cameras::mainCamera = nullptr;
        ReflectionHelper::reflectionPlane = nullptr;
        Features::ResetInstance();
    }
    // Returns an inactive object, so the caller can add components and set fields before enabling
    // it. The fixture keeps a reference and destroys it in TearDown.
    Ref<GameObject> Make(const char* name) {
        Ref<GameObject> go = GameObject::Create(name);
        go->SetActive(false);
        made.push_back(go);
        return go;
    }
    // The material goes on before the water is activated, since validation looks for it. A null
    // shader leaves the renderer without a material, which makes the water invalid.
    Ref<WaterReflection> MakeWater(Zemble::Shader* shader) {
        Ref<GameObject> go = Make("water");
        auto* renderer = go->AddComponent<Zemble::MeshRenderer>();
        if (shader) renderer->SetSharedMaterial(Zemble::Material::Create(shader));
        Ref<WaterReflection> water = go->AddComponent<WaterReflection>();
        go->SetActive(true);
        return water;
    }
    // The cast picks the feature base of the component. With several bases its address can differ
    // from the component's, and the list stores the base pointer.
    size_t Registered(WaterReflection* water) const { return Registered(static_cast<IFeature*>(water)); }
    // Counts entries instead of searching for one, so a double registration shows up as 2.
    size_t Registered(const IFeature* feature) const {
        size_t n = 0;
        for (const auto& item : Features::Instance().items()) n += item.feature == feature;
        return n;
    }

    Zemble::FrameStepper frames;
    testsupport::LogCapture log;
    Ref<GameObject> mainGo;
    Ref<Zemble::Camera> mainCamera;
    Ref<Zemble::Shader> waterShader;
    std::vector<Ref<GameObject>> made;
};

} // namespace

TEST_F(WaterTest, AValidWaterRegistersThreeFeaturesForTheMainCameraOncePerVisibility) {
    Ref<WaterReflection> water = MakeWater(waterShader.get());
    ASSERT_TRUE(water->isValid);
    EXPECT_EQ(water->textureName, "_WaterRefelctionTexture0");
    const auto& items = Features::Instance().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].feature, static_cast<IFeature*>(water.get()));
    EXPECT_EQ(items[0].featureName, "WaterReflection");
    EXPECT_EQ(items[0].passEvent, PassEvent::BeforeEarlyDrawPass);
    EXPECT_EQ(items[1].feature, water->reflection.get());
    EXPECT_EQ(items[1].passEvent, PassEvent::BeforeEarlyDrawPass);
    EXPECT_EQ(items[1].featureName, "");
    EXPECT_EQ(items[2].feature, water->grab.get());
    EXPECT_EQ(items[2].passEvent, PassEvent::AfterRenderingOpaques);
    for (const auto& item : items) {
        EXPECT_EQ(item.camera.get(), mainCamera.get());
        EXPECT_TRUE(item.includeSceneCamera);
    }
    // The water's own transform serves as the mirror plane.
    EXPECT_EQ(water->reflection->reflectionPlane.get(), water->transform());
    EXPECT_FLOAT_EQ(water->reflection->clipPlaneOffset, 0.07f);

    water->OnBecameVisible();  // already registered by the enable
    EXPECT_EQ(Features::Instance().items().size(), 3u);
    // The three entries leave the list together when the water goes out of view. Two visible
    // callbacks in a row afterwards must still give three entries, not six.
    water->OnBecameInvisible();
    EXPECT_TRUE(Features::Instance().items().empty());
    water->OnBecameVisible();
    water->OnBecameVisible();
    EXPECT_EQ(Registered(water.get()), 1u);
    EXPECT_EQ(Features::Instance().items().size(), 3u);
    water->gameObject()->SetActive(false);
    EXPECT_TRUE(Features::Instance().items().empty());
}

TEST_F(WaterTest, InvalidWatersWarnAndStayInert) {
    std::vector<Ref<WaterReflection>> waters;
    // Five waters fit, with suffixes 0 to 4. The sixth finds the limit reached, so it warns and is
    // marked invalid.
    for (int i = 0; i < 5; ++i) waters.push_back(MakeWater(waterShader.get()));
    EXPECT_FALSE(log.Contains(kTooMany));
    Ref<WaterReflection> sixth = MakeWater(waterShader.get());
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, kTooMany));
    EXPECT_FALSE(sixth->isValid);
    EXPECT_EQ(Registered(sixth.get()), 0u);
    // Becoming visible must not bring an invalid water in by the back door.
    sixth->OnBecameVisible();
    EXPECT_EQ(Registered(sixth.get()), 0u);
    // The invalid water is counted too, and it is uncounted again when destroyed.
    EXPECT_EQ(WaterReflection::instanceCount, 6);

    Zemble::Object::Destroy(sixth->gameObject());
    // Two have to go: removing the sixth alone leaves a count of 5, and the next water would again
    // be over the limit. With both gone the count is 4, so the next one is valid and takes suffix
    // 4.
    Zemble::Object::Destroy(waters.back()->gameObject());
    frames.Step(1);
    EXPECT_EQ(WaterReflection::instanceCount, 4);
    log.Clear();
    Ref<WaterReflection> again = MakeWater(waterShader.get());
    EXPECT_TRUE(again->isValid) << "room again after two were destroyed";
    EXPECT_EQ(again->textureName, "_WaterRefelctionTexture4");

    // Five waters are alive again here, and the missing material must still be reported in its own
    // words.
    Ref<WaterReflection> noMaterial = MakeWater(nullptr);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "[WaterReflection] 请提供材质球"));
    EXPECT_FALSE(noMaterial->isValid);
    Ref<WaterReflection> noProperty = MakeWater(Zemble::Shader::Create("Test/PlainWater"));
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "[WaterReflection] 请在水的shader提供_WaterRefelctionTexture贴图属性"));
    EXPECT_FALSE(noProperty->isValid);
    EXPECT_EQ(Registered(noMaterial.get()) + Registered(noProperty.get()), 0u);
}

TEST_F(WaterTest, EachCameraRenderGetsATemporaryReflectionTexture) {
    Ref<WaterReflection> water = MakeWater(waterShader.get());
    // The two sizes differ so that a mix-up between the reflection and the grab would show.
    auto* settings = Zemble::Object::Create<QzFeaturesSettings>();
    settings->waterReflection->reflectionSize = RtDimensionSize::Percent30;
    settings->waterReflection->grabSize = RtDimensionSize::Percent20;
    PipelineContext context{nullptr};
    context.featuresSetting = settings;

    water->Execute(ProcessStep::CameraRenderBegin, context);
    Ref<Zemble::RenderTexture> texture = water->reflectionTexture;
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name(), "_WaterRefelctionTexture0");
    EXPECT_EQ(texture->depth(), 16);
    // The product is truncated, not rounded: a render width of 1001 gives 300.3 and so 300.
    EXPECT_EQ(texture->width(), int(0.3 * Cameras::renderWidth));
    // RGB565 is not available on every device, so the expectation follows the same support query
    // and falls back to the default format.
    const auto expected = RenderTextures::SupportsRenderTextureFormat(Zemble::RenderTextureFormat::RGB565)
                              ? Zemble::RenderTextureFormat::RGB565
                              : Zemble::RenderTextureFormat::Default;
    EXPECT_EQ(texture->format(), expected);
    EXPECT_EQ(water->waterMaterial->GetTexture("_WaterRefelctionTexture"), texture.get());
    ASSERT_TRUE(water->reflection->renderTarget.has_value());
    EXPECT_EQ(*water->reflection->renderTarget, Zemble::RenderTargetIdentifier(texture.get()));
    EXPECT_EQ(water->grab->rtDimensionSize, RtDimensionSize::Percent20);
    EXPECT_EQ(water->waterMaterial.get(), water->GetComponent<Zemble::Renderer>()->sharedMaterial())
        << "the renderer's own copy";

    // A second begin without an end must keep the texture, or the first one would never be
    // released.
    water->Execute(ProcessStep::CameraRenderBegin, context);
    EXPECT_EQ(water->reflectionTexture.get(), texture.get()) << "one texture per camera render";
    water->Execute(ProcessStep::CamerRenderEnd, context);
    EXPECT_FALSE(water->reflectionTexture);
    water->Execute(ProcessStep::CameraRenderBegin, context);
    // Asks just that a texture exists. It is not compared with the first, because a pool of
    // temporary textures may hand the same one out again.
    EXPECT_TRUE(water->reflectionTexture) << "the next camera gets its own";
    water->Execute(ProcessStep::CamerRenderEnd, context);
    Zemble::Object::Destroy(settings);
}

TEST_F(WaterTest, ReflectionComUsesTheHelperPlaneOnACameraAndItsOwnElsewhere) {
    Ref<GameObject> planeGo = Make("plane");
    planeGo->AddComponent<ReflectionHelper>();
    // The helper has to be active before the camera object is, because its enable publishes the
    // static plane that ReflectionCom picks up.
    planeGo->SetActive(true);

    Ref<GameObject> cameraGo = Make("camera");
    auto* camera = cameraGo->AddComponent<Zemble::Camera>();
    Ref<ReflectionCom> onCamera = cameraGo->AddComponent<ReflectionCom>();
    // Set before activation, so the feature created on enable takes this value over.
    onCamera->clipPlaneOffset = 0.2f;
    cameraGo->SetActive(true);
    ASSERT_TRUE(onCamera->reflection());
    EXPECT_EQ(onCamera->reflection()->reflectionPlane.get(), planeGo->transform());
    EXPECT_FLOAT_EQ(onCamera->reflection()->clipPlaneOffset, 0.2f);

    Ref<GameObject> uiGo = Make("ui water");
    Ref<ReflectionCom> byTag = uiGo->AddComponent<ReflectionCom>();
    // Chosen before enabling: this one registers by camera tag instead of by a camera, and it
    // mirrors in its own transform although a helper plane exists.
    byTag->isUIReflection = true;
    uiGo->SetActive(true);
    EXPECT_EQ(byTag->reflection()->reflectionPlane.get(), uiGo->transform());

    const auto& items = Features::Instance().items();
    // The entries stand in the order of activation, camera first and tagged object second.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].camera.get(), camera);
    EXPECT_EQ(items[1].cameraTags, CameraTagFlag::UICamera);
    for (const auto& item : items) {
        EXPECT_EQ(item.featureName, "Reflection");
        EXPECT_EQ(item.passEvent, PassEvent::BeforeEarlyDrawPass);
        EXPECT_FALSE(item.includeSceneCamera);
    }
    uiGo->SetActive(false);
    EXPECT_EQ(byTag->reflection(), nullptr);
    EXPECT_EQ(Features::Instance().items().size(), 1u);
    // Disabling the helper withdraws the static plane, so nothing enabled later mirrors in a
    // switched-off object.
    planeGo->SetActive(false);
    EXPECT_EQ(ReflectionHelper::reflectionPlane.get(), nullptr);
}

TEST_F(WaterTest, AWaveRampsLinearlyAndEndsAfterItsDuration) {
    Ref<GameObject> go = Make("wave camera");
    go->AddComponent<Zemble::Camera>();
    Ref<WaterWaveCom> wave = go->AddComponent<WaterWaveCom>();
    wave->shader = Zemble::Shader::Create("Test/Wave");
    go->SetActive(true);

    // Strength runs from 1 to 3 over 2 seconds. The feature shows the current strength in
    // waveParams.y and the last argument, 0.5, in waveParams.z.
    wave->StartWave(1.0f, 3.0f, 2.0f, 512.0f, 0.5f);
    ASSERT_TRUE(wave->feature());
    Ref<Zemble::Camera> camera = go->GetComponent<Zemble::Camera>();
    ASSERT_EQ(Features::Instance().items().size(), 1u);
    EXPECT_EQ(Features::Instance().items()[0].camera.get(), camera.get());
    EXPECT_EQ(Features::Instance().items()[0].passEvent, PassEvent::AfterRenderingPostProcessing);
    EXPECT_FLOAT_EQ(wave->feature()->waveParams.y, 1.0f);
    EXPECT_FLOAT_EQ(wave->feature()->waveParams.z, 0.5f);
    wave->StartWave(9.0f, 9.0f, 9.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(wave->feature()->waveParams.z, 0.5f) << "ignored while a wave runs";

    // Eight steps of 0.25 reach exactly 2 s. Step 4 gives 1 + 2 x 1 / 2 = 2 and step 8 gives 3,
    // with the feature still present, so the wave ends past its duration and not on it.
    for (int i = 1; i <= 8; ++i) {
        frames.Step(1, 0.25);
        const float expected = 1.0f + 2.0f * (0.25f * float(i)) / 2.0f;
        ASSERT_TRUE(wave->feature());
        EXPECT_NEAR(wave->feature()->waveParams.y, expected, 1e-4);
    }
    frames.Step(1, 0.25);
    EXPECT_FALSE(wave->isWaving()) << "ends on the first frame past 2 s";
    EXPECT_EQ(wave->feature(), nullptr);
    EXPECT_TRUE(Features::Instance().items().empty());

    // A duration of 0 or less reaches the end strength at once instead of dividing by it.
    wave->StartWave(1.0f, 3.0f, 0.0f, 512.0f, 0.5f);
    ASSERT_TRUE(wave->feature());
    frames.Step(1, 0.0);
    // The wave may already have ended on the zero-length step, so the strength is checked just if
    // the feature is still there.
    if (wave->feature()) { EXPECT_FLOAT_EQ(wave->feature()->waveParams.y, 3.0f); }
    frames.Step(1, 0.25);
    EXPECT_FALSE(wave->isWaving());

    wave->StartWave(1.0f, 3.0f, 2.0f, 512.0f, 0.5f);
    go->SetActive(false);
    EXPECT_FALSE(wave->isWaving()) << "disabling stops the wave";
    EXPECT_TRUE(Features::Instance().items().empty());
}
