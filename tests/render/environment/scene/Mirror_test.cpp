/*
 * Renders whole frames through the pipeline and inspects the extra renders that Mirror and Mirror2
 * make from their own cameras. A spy feature registered for untagged cameras records the engine's
 * switches during each of those renders, while the tagged main camera goes unrecorded. The tests
 * compare these records with the switches after the frame, and look at the cameras and textures
 * the mirrors keep. The static isRendering flag in each class limits how deep mirrors can nest.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/GL.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/Skybox.h"
#include "render/environment/scene/Mirror.h"
#include "render/environment/scene/Mirror2.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "tests/render/pipeline/PipelineTestFixture.h"
#include "tests/render/pipeline/SceneFixture.h"

using namespace pipelinetest;

namespace {

// What a hand-rendered (untagged) camera's frame saw of the engine's switches.
struct InnerFrame {
    Zemble::Camera* camera;
    bool fog;
    int pixelLights;
    bool invertCulling;
};

class MirrorTest : public PipelineTest {
protected:
    // The asset gets its resources before it becomes the current pipeline and the engine starts.
    // The camera sits at height 1.5, above a mirror at 0 and below one at 3, so it can face both
    // surfaces in the nesting tests.
    MirrorTest() {
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        Zemble::GraphicsSettings::SetRenderPipelineAsset(asset);
        SRPEngine::StartUpEngine();
        Zemble::RenderPipelineManager::Ensure();
        main = MakeCamera("Main", "MainCamera");
        main->transform()->SetPosition(Zemble::Vector3(0, 1.5f, -5));
        // Copies the switches at the moment of the pass, because the mirror puts them back before
        // the frame ends.
        spy.onPass = [this](PassEvent, PipelineContext& c) {
            inner.push_back({c.camera.get(), Zemble::RenderSettings::fog, Zemble::QualitySettings::pixelLightCount(), Zemble::GL::invertCulling()});
        };
        Features::Instance().AddFeature(&spy, CameraTagFlag::Untagged, PassEvent::AfterRenderingOpaques);
        Zemble::Shader* shader = Zemble::Shader::Create("Test/Mirror");
        const Zemble::ShaderTagId lightMode("LightMode");
        shader->SetPasses({Zemble::ShaderPass{"Forward", {{lightMode, Zemble::ShaderTagId("Forward")}}, 0, {}}});
        // Declares the texture slots the two classes write to, so the tests can read them back
        // from the materials.
        for (const char* p : {"_Ref", "_ReflectionTex", "_RefractionTex"}) shader->DeclareProperty(p, "Texture");
        mirrorShader = shader;
    }
    // Features holds a pointer to the spy member, so it must be removed before the spy is
    // destroyed. The static isRendering flags are cleared as well: one left set by a failed test
    // would make later mirrors skip their render.
    ~MirrorTest() override {
        Features::Instance().RemoveFeature(&spy);
        Zemble::GraphicsSettings::SetRenderPipelineAsset(nullptr);
        Zemble::RenderSettings::Reset();
        Mirror::isRendering = false;
        Mirror2::isRendering = false;
    }
    // A flat mirror surface at `at`, facing up (or down).
    Zemble::GameObject* Surface(const std::string& name, const Zemble::Vector3& at, bool facingDown = false) {
        auto* go = MakeRenderer(name, MakeBox(Zemble::Vector3(0, 0, 0), Zemble::Vector3(2, 0.01f, 2)), Zemble::Material::Create(mirrorShader));
        go->transform()->SetPositionAndRotation(at, Zemble::Quaternion::Euler(Zemble::Vector3(facingDown ? 180.0f : 0.0f, 0, 0)));
        return go;
    }
    // Sets the renderer after the component is added, which is early enough because the mirror
    // does its work during RenderFrame.
    Mirror* AddMirror(Zemble::GameObject* go) {
        auto* m = go->AddComponent<Mirror>();
        m->targetRenderer = go->GetComponent<Zemble::Renderer>();
        return m;
    }
    // Clears the records first, so inner describes the latest frame alone.
    void RenderFrame() {
        inner.clear();
        frames.Step();
    }

    Zemble::Camera* main = nullptr;
    Zemble::Shader* mirrorShader = nullptr;
    RecordingFeature spy{"Spy"};
    std::vector<InnerFrame> inner;
};

} // namespace

TEST_F(MirrorTest, AMirrorRendersItsReflectionCameraWithoutFogOrPixelLights) {
    auto* go = Surface("Mirror", Zemble::Vector3(0, 0, 5));
    Mirror* mirror = AddMirror(go);
    // The mask is 273 with bit 4 (value 16) included on purpose; the reflection camera must end up
    // with 257.
    mirror->m_ReflectLayers = 1 | 16 | 256;
    Zemble::RenderSettings::fog = true;
    Zemble::QualitySettings::SetPixelLightCount(3);
    RenderFrame();

    ASSERT_EQ(inner.size(), 1u);
    ASSERT_EQ(mirror->reflectionCameras.size(), 1u);
    Zemble::Camera* reflection = mirror->reflectionCameras[0].second.get();
    EXPECT_EQ(mirror->reflectionCameras[0].first.get(), main);
    EXPECT_EQ(inner[0].camera, reflection);
    EXPECT_FALSE(inner[0].fog);
    EXPECT_EQ(inner[0].pixelLights, 0);
    // A reflection reverses the winding of triangles, so without inverted culling the back faces
    // would be drawn instead of the front ones.
    EXPECT_TRUE(inner[0].invertCulling);
    // From here on the global switches must be back at the values set above, or the main camera
    // would lose its fog and lights too.
    EXPECT_TRUE(Zemble::RenderSettings::fog);
    EXPECT_FALSE(mirror->fogWasOn);
    EXPECT_EQ(Zemble::QualitySettings::pixelLightCount(), 3);
    EXPECT_FALSE(Zemble::GL::invertCulling());

    // A disabled camera is not rendered by the pipeline on its own, so the mirror alone decides
    // when it draws.
    EXPECT_FALSE(reflection->enabled());
    EXPECT_EQ(reflection->cullingMask, 1 | 256);  // layer 4 removed
    EXPECT_NE(reflection->gameObject()->GetComponent<Zemble::Skybox>(), nullptr);
    EXPECT_EQ(reflection->gameObject()->name(),
              "Mirror Refl Camera id" + std::to_string(mirror->GetInstanceID()) + " for " + std::to_string(main->GetInstanceID()));
    ASSERT_TRUE(mirror->reflectionTexture);
    EXPECT_EQ(mirror->reflectionTexture->name(), "__MirrorReflection" + std::to_string(mirror->GetInstanceID()));
    EXPECT_EQ(mirror->reflectionTexture->width(), 256);
    EXPECT_EQ(mirror->reflectionTexture->depth(), 16);
    EXPECT_EQ(reflection->targetTexture.get(), mirror->reflectionTexture.get());
    auto* material = go->GetComponent<Zemble::Renderer>()->sharedMaterial();
    EXPECT_EQ(material->GetTexture("_Ref"), mirror->reflectionTexture.get());

    // The next frame reuses the camera and the texture; a new size makes a new texture.
    Zemble::Ref<Zemble::RenderTexture> first = mirror->reflectionTexture;
    RenderFrame();
    EXPECT_EQ(mirror->reflectionCameras.size(), 1u);
    EXPECT_EQ(mirror->reflectionTexture.get(), first.get());
    mirror->m_TextureSize = 128;
    RenderFrame();
    // The Ref turning false shows that the old texture was destroyed and not merely replaced,
    // which would leak one for each size change.
    EXPECT_FALSE(first);
    EXPECT_EQ(mirror->reflectionTexture->width(), 128);

    // Disabled, it leaves nothing behind.
    Zemble::Ref<Zemble::Camera> held(reflection);
    mirror->SetEnabled(false);
    EXPECT_FALSE(mirror->reflectionTexture);
    EXPECT_TRUE(mirror->reflectionCameras.empty());
    EXPECT_FALSE(held);
}

TEST_F(MirrorTest, Mirror2KeepsFogAndFeedsTheWater) {
    auto* go = Surface("Water", Zemble::Vector3(0, 0, 5));
    auto* waterBody = Surface("Body", Zemble::Vector3(0, -3, 5));
    auto* mirror = go->AddComponent<Mirror2>();
    mirror->m_Water = waterBody->transform();
    // Below the Mirror2 minimum on purpose: 32 is raised to 64, and the raised value is written
    // back into the field.
    mirror->m_TextureSize = 32;
    Zemble::RenderSettings::fog = true;
    RenderFrame();
    ASSERT_FALSE(inner.empty());
    EXPECT_TRUE(inner[0].fog);
    EXPECT_EQ(mirror->m_TextureSize, 64);
    ASSERT_TRUE(mirror->reflectionTexture);
    EXPECT_EQ(mirror->reflectionTexture->width(), 64);
    EXPECT_EQ(go->GetComponent<Zemble::Renderer>()->sharedMaterial()->GetTexture("_ReflectionTex"), mirror->reflectionTexture.get());
    // The same texture goes to two materials: the mirror's own as _ReflectionTex and the m_Water
    // object's as _RefractionTex.
    EXPECT_EQ(waterBody->GetComponent<Zemble::Renderer>()->sharedMaterial()->GetTexture("_RefractionTex"), mirror->reflectionTexture.get());
    Zemble::Camera* reflection = mirror->reflectionCameras[0].second.get();
    EXPECT_EQ(reflection->backgroundColor, Zemble::Color(0, 0, 0, 0));
    EXPECT_EQ(reflection->gameObject()->hideFlags(), Zemble::HideFlags::HideAndDontSave);
}

TEST_F(MirrorTest, TextureSizesFromSceneDataStayWithinBounds) {
    struct Row {
        int asked;
        int mirror;
        int mirror2;
        bool warned;
    };
    const Row rows[] = {{256, 256, 256, false}, {0, 1, 64, true}, {-5, 1, 64, true}, {100000, 4096, 4096, true}, {4096, 4096, 4096, false}};
    for (const Row& r : rows) {
        // SafeTextureSize changes its argument as well as returning the result, so each class
        // needs its own copy of the asked size.
        int a = r.asked, b = r.asked;
        log.Clear();
        EXPECT_EQ(Mirror::SafeTextureSize(a, "Mirror"), r.mirror);
        EXPECT_EQ(a, r.mirror);
        EXPECT_EQ(log.Contains("outside 1..4096"), r.warned) << r.asked;
        // Applies the lower limit of Mirror2 before the shared clamp. For 0 this gives 64, whereas
        // the plain Mirror path gives 1.
        if (b < Mirror2::kMinTextureSize) b = Mirror2::kMinTextureSize;
        EXPECT_EQ(Mirror::SafeTextureSize(b, "Mirror2"), r.mirror2);
    }
    auto* go = Surface("Mirror", Zemble::Vector3(0, 0, 5));
    Mirror* mirror = AddMirror(go);
    // 1 << 20 is 1048576, far over the limit, and shows that the clamp is applied in a real render
    // and not just in the helper.
    mirror->m_TextureSize = 1 << 20;
    RenderFrame();
    EXPECT_EQ(mirror->reflectionTexture->width(), 4096);
}

TEST_F(MirrorTest, MirrorsOfOneClassSkipTheirRenderInsideEachOther) {
    // The two surfaces face each other with the camera in between, so each reflection camera can
    // see the other mirror. The shared flag of the class stops that second level, leaving one
    // camera per mirror and two recorded renders.
    Mirror* below = AddMirror(Surface("Below", Zemble::Vector3(0, 0, 5)));
    Mirror* above = AddMirror(Surface("Above", Zemble::Vector3(0, 3, 5), true));
    RenderFrame();
    // Each rendered once, for the main camera only.
    EXPECT_EQ(below->reflectionCameras.size(), 1u);
    EXPECT_EQ(above->reflectionCameras.size(), 1u);
    EXPECT_EQ(inner.size(), 2u);
    EXPECT_FALSE(Mirror::isRendering);
}

TEST_F(MirrorTest, AMirror2StillRendersInsideAMirror) {
    Mirror* below = AddMirror(Surface("Below", Zemble::Vector3(0, 0, 5)));
    auto* above = Surface("Above", Zemble::Vector3(0, 3, 5), true)->AddComponent<Mirror2>();
    RenderFrame();
    // Mirror and Mirror2 have separate flags, so each renders for the main camera and once more
    // for the other's reflection camera. The third level is stopped because the first mirror's
    // flag is still set, which leaves two cameras each.
    EXPECT_EQ(below->reflectionCameras.size(), 2u);
    EXPECT_EQ(above->reflectionCameras.size(), 2u);
}

TEST_F(MirrorTest, NothingForAnOrthographicCameraOrAMirrorWithoutItsRenderer) {
    auto* go = Surface("Mirror", Zemble::Vector3(0, 0, 5));
    Mirror* mirror = AddMirror(go);
    main->orthographic = true;
    RenderFrame();
    EXPECT_TRUE(inner.empty());
    main->orthographic = false;

    auto* plain = Surface("Plain", Zemble::Vector3(4, 0, 5));
    Mirror* noMaterial = AddMirror(plain);
    // targetRenderer is still set here; it is the empty material list that must stop the mirror
    // before it makes a texture or a camera.
    plain->GetComponent<Zemble::Renderer>()->SetSharedMaterials({});
    // The first mirror would render again now that the camera is back in perspective, and inner
    // would not be empty.
    mirror->SetEnabled(false);
    RenderFrame();
    EXPECT_TRUE(inner.empty());
    EXPECT_FALSE(noMaterial->reflectionTexture);
    EXPECT_TRUE(noMaterial->reflectionCameras.empty());
}
