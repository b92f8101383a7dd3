/*
 * Registers the screen and layer features with the running pipeline, renders whole frames and
 * checks the frame log, the global shader values and the active colour texture. Features at one
 * event run in the order they were added, so a probe placed before or after a feature shows which
 * intermediate texture the frame was on at that point. Full-screen effects are followed by texture
 * id from source to destination, while layer features are checked by counting draws of their pass
 * name. Render clears the log first, so the counts cover a single frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/input/Screen.h"
#include "platform/engine/render/MeshRenderer.h"
#include "render/environment/features/Blur.h"
#include "render/environment/features/DepthMapFeature.h"
#include "render/environment/features/GhostShadowDrawer.h"
#include "render/environment/features/Grab.h"
#include "render/environment/features/HightFog.h"
#include "render/environment/features/Outline.h"
#include "render/environment/features/PlanarShadow.h"
#include "render/environment/features/RoleOcclusion.h"
#include "render/environment/features/Snapshot.h"
#include "render/environment/features/ToonMask.h"
#include "render/environment/features/UnderWater.h"
#include "render/environment/features/WaterWave.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "tests/render/environment/features/FeatureTestFixture.h"

using namespace featuretest;

namespace {

using ScreenFeatureTest = FeatureTest;

// Records the camera of each call, so the length of the list also tells how often the drawer
// called it.
class Ghosts : public IGhostShadowEffect {
public:
    void UpdateAndDrawGhosts(PipelineContext& context) override { cameras.push_back(context.camera.get()); }
    std::vector<Zemble::Camera*> cameras;
};

// The active intermediate colour texture when the probe's pass event runs.
struct ActiveProbe {
    pipelinetest::RecordingFeature feature{"Probe"};
    Zemble::RenderTexture* seen = nullptr;
    // The callback holds this object's address, so a probe must stay where it was built for as
    // long as frames run. The texture seen is overwritten each frame and is null before the first.
    ActiveProbe() {
        feature.onPass = [this](PassEvent, PipelineContext&) { seen = RenderTarget::Instance->GetActiveColorTexture(); };
    }
};

} // namespace

TEST_F(ScreenFeatureTest, GrabCopiesAtItsOwnSizeWhileTheFrameStaysFull) {
    Grab grab;
    grab.rtDimensionSize = RtDimensionSize::Percent50;
    grab.colorRtForamt = ColorRtForamt::Default;
    // Added behind Grab at the same event, so it sees the active texture that Grab leaves to the
    // rest of the frame.
    ActiveProbe after;
    Add(&grab, PassEvent::AfterRenderingOpaques);
    Add(&after.feature, PassEvent::AfterRenderingOpaques);
    Render();
    // The copy has half the width and half the height, a quarter of the pixels. The probe below
    // shows that only the copy shrinks, not the frame.
    auto temporaries = Log("GrabFeature", Zemble::CommandOp::GetTemporaryRT);
    ASSERT_EQ(temporaries.size(), 1u) << Dump();
    EXPECT_EQ(temporaries[0]->width, Cameras::renderWidth / 2);
    EXPECT_EQ(temporaries[0]->height, Cameras::renderHeight / 2);
    auto blits = Log("GrabFeature", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->FindResource("destination")->name, TemporaryName("GrabFeature", "_GrabTexture"));
    // No material on the blit means a plain copy.
    EXPECT_TRUE(blits[0]->material.empty());
    ASSERT_NE(after.seen, nullptr);
    EXPECT_EQ(after.seen->width(), Cameras::renderWidth);
}

TEST_F(ScreenFeatureTest, BlurOffsetsRunVerticalThenHorizontal) {
    Blur blur;
    // Offsets are in units of 1/512: the vertical one is 4 / 512 = 0.0078125. The horizontal one
    // is also divided by the aspect, so at 16:9 it is 4 / 1.7778 / 512, about 0.0044.
    blur.blurSize = 4.0f;
    Add(&blur, PassEvent::AfterRenderingTransparents);
    Render();
    auto globals = Log("BlurFeature", Zemble::CommandOp::SetGlobal);
    ASSERT_EQ(globals.size(), 2u) << Dump();
    // The first offset can be read only from the log, since the second pass overwrites the global.
    // After the frame the global therefore holds the horizontal value.
    EXPECT_TRUE(HasValue(*globals[0], "_Offsets=(0,0.0078125,0,0)")) << globals[0]->Describe();
    const float aspect = float(Cameras::renderWidth) / float(Cameras::renderHeight);
    EXPECT_EQ(Zemble::Shader::GetGlobalVector("_Offsets"), Zemble::Vector4(4.0f / aspect / 512.0f, 0, 0, 0));
    auto blits = Log("BlurFeature", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 2u);
    const std::string blurred = TemporaryName("BlurFeature", "_BlurTexture");
    EXPECT_EQ(blits[0]->FindResource("destination")->name, blurred);
    EXPECT_EQ(blits[1]->FindResource("source")->name, blurred);
    // In place: the second pass writes where the first read.
    EXPECT_EQ(blits[1]->FindResource("destination")->id, blits[0]->FindResource("source")->id);
    EXPECT_EQ(blits[0]->material, asset->builtinResources->featureMaterials.blur->name());
    EXPECT_EQ(Log("BlurFeature", Zemble::CommandOp::ReleaseTemporaryRT).size(), 1u);
}

TEST_F(ScreenFeatureTest, SnapshotEndsOnTheFullyBlurredPicture) {
    // The shader has to exist before the feature is built: Snapshot already holds it right after
    // construction, without being given it.
    Zemble::Shader* shader = TaggedShader("Vesk/Snapshot", {"Blur"});
    Snapshot snapshot;
    ASSERT_EQ(snapshot.shader.get(), shader);
    ActiveProbe before, after;
    Add(&before.feature, PassEvent::AfterRenderingTransparents);
    Add(&snapshot, PassEvent::AfterRenderingTransparents);
    Add(&after.feature, PassEvent::AfterRenderingTransparents);
    Render();
    auto blits = Log("Snapshot", Zemble::CommandOp::Blit);
    ASSERT_EQ(blits.size(), 2u) << Dump();
    ASSERT_TRUE(before.seen && after.seen);
    // The two blits form a round trip, source to other and other to source. An even number of
    // passes is what leaves the active texture the same before and after the feature.
    const int source = before.seen->GetInstanceID();
    EXPECT_EQ(blits[0]->FindResource("source")->id, source);
    const int other = blits[0]->FindResource("destination")->id;
    EXPECT_NE(other, source);
    EXPECT_EQ(blits[1]->FindResource("source")->id, other);
    EXPECT_EQ(blits[1]->FindResource("destination")->id, source);
    // The frame goes on where the second pass wrote.
    EXPECT_EQ(after.seen, before.seen);
    const float aspect = float(Cameras::renderWidth) / float(Cameras::renderHeight);
    // The last global left is the horizontal offset of a blur size of 3; at 16:9 that is 1.6875 /
    // 512, about 0.0033.
    EXPECT_EQ(Zemble::Shader::GetGlobalVector("_Offsets"), Zemble::Vector4(3.0f / aspect / 512.0f, 0, 0, 0));
}

TEST_F(ScreenFeatureTest, SnapshotWithoutItsShaderDoesNothing) {
    Snapshot snapshot;
    // A precondition, not the result: a shader of that name left over from another test would make
    // the feature run and the check below meaningless.
    ASSERT_FALSE(snapshot.shader);
    Add(&snapshot, PassEvent::AfterRenderingTransparents);
    Render();
    EXPECT_TRUE(Log("Snapshot").empty());
}

TEST_F(ScreenFeatureTest, OutlineAndRoleOcclusionDrawOnlyTheirRenderingLayer) {
    // Both boxes share a shader with all the passes, so the rendering layer alone decides who is
    // drawn.
    Zemble::Shader* shader = TaggedShader("Test/Role", {"Forward", "Outline", "RoleOcclusion"});
    auto* with = MakeRenderer("With", MakeBox(Zemble::Vector3(-2, 0, 6), Zemble::Vector3(1, 1, 1)), Zemble::Material::Create(shader));
    auto* without = MakeRenderer("Without", MakeBox(Zemble::Vector3(2, 0, 6), Zemble::Vector3(1, 1, 1)), Zemble::Material::Create(shader));
    // 4194304 is 1 << 22 and selects the outline, 65536 is 1 << 16 and selects the occlusion pass.
    with->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask = 1 | 4194304 | 65536;
    without->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask = 1;
    Outline outline;
    RoleOcclusion occlusion;
    Add(&outline, PassEvent::AfterRenderingOpaques);
    Add(&occlusion, PassEvent::AfterRenderingOpaques);
    Render();
    EXPECT_EQ(DrawsOfPass("Outline"), 1) << Dump();
    EXPECT_EQ(DrawsOfPass("RoleOcclusion"), 1);
    // Drops only the outline bit. The outline must vanish while the occlusion draw stays, which
    // shows that each feature follows its own bit.
    with->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask = 1 | 65536;
    Render();
    EXPECT_EQ(DrawsOfPass("Outline"), 0);
    EXPECT_EQ(DrawsOfPass("RoleOcclusion"), 1);
}

TEST_F(ScreenFeatureTest, PlanarShadowDrawsTransparentsOfItsLayer) {
    Zemble::Shader* shader = TaggedShader("Test/Shadowed", {"Forward", "PlanarShadow"});
    // Set on the shared shader before the materials are made, so both boxes count as transparent
    // and only the layer bit 32768 (1 << 15) tells them apart.
    shader->SetRenderQueue(3000);
    auto* caster = MakeRenderer("Caster", MakeBox(Zemble::Vector3(0, 0, 6), Zemble::Vector3(1, 1, 1)), Zemble::Material::Create(shader));
    caster->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask = 1 | 32768;
    MakeRenderer("Plain", MakeBox(Zemble::Vector3(3, 0, 6), Zemble::Vector3(1, 1, 1)), Zemble::Material::Create(shader));
    PlanarShadow planar;
    Add(&planar, PassEvent::AfterRenderingTransparents);
    Render();
    EXPECT_EQ(DrawsOfPass("PlanarShadow"), 1) << Dump();
}

TEST_F(ScreenFeatureTest, ToonMaskDrawsIntoItsTextureOnTheLoadedSceneDepth) {
    Zemble::Shader* shader = TaggedShader("Test/Toon", {"Forward", "ToonMask"});
    shader->SetRenderQueue(3000);
    MakeRenderer("Toon", MakeBox(Zemble::Vector3(0, 0, 6), Zemble::Vector3(1, 1, 1)), Zemble::Material::Create(shader));
    ToonMask toon;
    Add(&toon, PassEvent::AfterRenderingTransparents);
    Render();
    // The texture's logged name, found through the property it was requested under; the draws of
    // the mask pass are then matched against it.
    const std::string mask = TemporaryName("ToonMask", "_ToonMaskTex");
    int masks = 0;
    for (const BoundDraw& d : Draws()) {
        // The same box is drawn by its Forward pass too, into other targets that are not of
        // interest here.
        if (d.draw->passName != "ToonMask") continue;
        ++masks;
        ASSERT_NE(d.binding, nullptr);
        const auto* color = ColorTarget(*d.binding);
        const auto* depth = DepthTarget(*d.binding);
        ASSERT_TRUE(color && depth) << d.binding->Describe();
        EXPECT_EQ(color->name, mask);
        // The scene's depth, loaded: hidden mask pixels fail the test.
        EXPECT_TRUE(depth->name.rfind("TempBuffer", 0) != 0) << depth->name;
        EXPECT_EQ(depth->load, Zemble::RenderBufferLoadAction::Load);
    }
    EXPECT_EQ(masks, 1) << Dump();
    // One temporary, the mask's colour. A depth buffer of the feature's own would show up as a
    // second one.
    EXPECT_EQ(Log("ToonMask", Zemble::CommandOp::GetTemporaryRT).size(), 1u);
}

TEST_F(ScreenFeatureTest, FullScreenMaterialsMoveTheFrameToTheOtherIntermediate) {
    Zemble::Material* fogMaterial = Zemble::Material::Create(TaggedShader("Test/Fog", {"Fog"}));
    // Without a material the feature must neither blit nor switch textures, so the probes on
    // either side of it see the same one.
    HightFog noMaterial(nullptr);
    HightFog fog(fogMaterial);
    UnderWater water(Zemble::Material::Create(TaggedShader("Test/Water", {"Water"})));
    ActiveProbe start, middle, end;
    Add(&start.feature, PassEvent::BeforeRenderingPostProcessing);
    Add(&noMaterial, PassEvent::BeforeRenderingPostProcessing);
    Add(&middle.feature, PassEvent::BeforeRenderingPostProcessing);
    Render();
    EXPECT_EQ(start.seen, middle.seen);
    EXPECT_TRUE(Log("Hight Fog").empty());

    // The fixture still has this feature in its list and asks for its removal again at the end, so
    // RemoveFeature must cope with one that is no longer registered.
    Features::Instance().RemoveFeature(&noMaterial);
    Add(&fog, PassEvent::BeforeRenderingPostProcessing);
    Add(&end.feature, PassEvent::BeforeRenderingPostProcessing);
    Add(&water, PassEvent::AfterRenderingTransparents);
    Render();
    auto fogBlits = Log("Hight Fog", Zemble::CommandOp::Blit);
    ASSERT_EQ(fogBlits.size(), 1u) << Dump();
    EXPECT_EQ(fogBlits[0]->pass, 0);
    // The middle probe now runs just before the fog and the end probe just after it. The blit must
    // read what the first saw and write what the second saw, which proves that the frame moved on
    // to the new texture.
    EXPECT_EQ(fogBlits[0]->FindResource("source")->id, middle.seen->GetInstanceID());
    EXPECT_EQ(fogBlits[0]->FindResource("destination")->id, end.seen->GetInstanceID());
    EXPECT_EQ(Log("Under Water", Zemble::CommandOp::Blit).size(), 1u);
}

TEST_F(ScreenFeatureTest, FullScreenBlitsNameEachFramesOwnTexturesAsTheyAreReplaced) {
    HightFog first(Zemble::Material::Create(TaggedShader("Test/Fog", {"Fog"})));
    UnderWater second(Zemble::Material::Create(TaggedShader("Test/Water", {"Water"})));
    ActiveProbe before, between, after;
    // Probes and effects alternate, so the expected chain is before to between for the fog and
    // between to after for the water.
    Add(&before.feature, PassEvent::BeforeRenderingPostProcessing);
    Add(&first, PassEvent::BeforeRenderingPostProcessing);
    Add(&between.feature, PassEvent::BeforeRenderingPostProcessing);
    Add(&second, PassEvent::BeforeRenderingPostProcessing);
    Add(&after.feature, PassEvent::BeforeRenderingPostProcessing);
    // Between frames the textures are released and taken again, at another size or after the
    // one kept for the next frame died: the blits must name the textures of their own frame.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The steps build on each other: the texture destroyed is the one the previous frame's probe
    // saw, and that step still runs at 640 by 360. Only the last step goes back to 1280 by 720.
    const Change changes[] = {
        {"first frame", [] {}},
        {"same again", [] {}},
        {"render size", [] { Zemble::Screen::SetResolution(640, 360); }},
        {"kept texture destroyed", [&] { Zemble::Object::DestroyImmediate(between.seen); }},
        {"size back", [] { Zemble::Screen::SetResolution(1280, 720); }},
    };
    for (const Change& c : changes) {
        c.apply();
        Zemble::FrameLog::instance().Clear();
        Render();
        auto fog = Log("Hight Fog", Zemble::CommandOp::Blit);
        auto water = Log("Under Water", Zemble::CommandOp::Blit);
        ASSERT_EQ(fog.size(), 1u) << c.what << Dump();
        ASSERT_EQ(water.size(), 1u) << c.what << Dump();
        ASSERT_TRUE(before.seen && between.seen && after.seen) << c.what;
        // Guards the checks below: if the two were the same texture, a blit onto itself would
        // match them as well.
        EXPECT_NE(before.seen, between.seen) << c.what;
        EXPECT_EQ(fog[0]->FindResource("source")->id, before.seen->GetInstanceID()) << c.what;
        EXPECT_EQ(fog[0]->FindResource("destination")->id, between.seen->GetInstanceID()) << c.what;
        EXPECT_EQ(water[0]->FindResource("source")->id, between.seen->GetInstanceID()) << c.what;
        EXPECT_EQ(water[0]->FindResource("destination")->id, after.seen->GetInstanceID()) << c.what;
        // Shows that the textures were remade at the current size and not carried over from before
        // the resolution change.
        EXPECT_EQ(before.seen->width(), Cameras::renderWidth) << c.what;
    }
}

TEST_F(ScreenFeatureTest, WaterWaveParametersFromTheRenderAspect) {
    // Set before SetWaveParams, which works out the aspect when it is called. 16:9 gives 2.5 /
    // 1.7778 / 512 = 0.002747.
    Cameras::renderWidth = 1920;
    Cameras::renderHeight = 1080;
    WaterWave wave(nullptr);
    wave.waveParams.w = 7.0f;
    // The arguments do not land in order: the first goes to y, the second, scaled, to x and the
    // third to z. The w component is left as it was, which the 7 set beforehand shows.
    wave.SetWaveParams(0.3f, 2.5f, 0.9f);
    EXPECT_NEAR(wave.waveParams.x, 2.5f / (1920.0f / 1080.0f) / 512.0f, 1e-7f);
    EXPECT_NEAR(wave.waveParams.x, 0.002747f, 1e-6f);
    EXPECT_EQ(wave.waveParams.y, 0.3f);
    EXPECT_EQ(wave.waveParams.z, 0.9f);
    EXPECT_EQ(wave.waveParams.w, 7.0f);

    // Without a shader nothing runs; with one its material carries the parameters.
    Add(&wave, PassEvent::AfterRenderingPostProcessing);
    Render();
    EXPECT_TRUE(Log("Water Wave").empty());
    Zemble::Shader* shader = TaggedShader("Test/Wave", {"Wave"});
    // Assigned while the feature is already registered; the next frame has to pick it up without
    // adding the feature again.
    wave.shader = shader;
    Render();
    EXPECT_EQ(Log("Water Wave", Zemble::CommandOp::Blit).size(), 1u) << Dump();
    // The pipeline's context keeps one material for a shader, so this returns the one the feature
    // filled during the frame and not a new one with default values.
    Zemble::Material* material = pipeline->forwardRender()->context().GetOrCreateMaterial(shader);
    EXPECT_EQ(material->GetVector("_WaveParams"), wave.waveParams);
}

TEST_F(ScreenFeatureTest, DepthMapFeatureMakesTheCameraRenderItsDepthMap) {
    AttributeFlag seen = AttributeFlag::None;
    pipelinetest::RecordingFeature probe("Probe");
    // The flags are copied out during the pass, because they describe the frame being rendered and
    // are not read back after it.
    probe.onPass = [&](PassEvent, PipelineContext& context) { seen = context.attributeFlags; };
    Add(&probe, PassEvent::AfterRenderingOpaques);
    Render();
    EXPECT_FALSE(HasFlag(seen, AttributeFlag::DepthMap));
    DepthMapFeature depth;
    Add(&depth, PassEvent::AfterRenderingOpaques);
    Render();
    // The probe was added before DepthMapFeature and still sees the flag, so the flag is in the
    // context before that feature's turn comes at this event.
    EXPECT_TRUE(HasFlag(seen, AttributeFlag::DepthMap));
}

TEST_F(ScreenFeatureTest, GhostShadowDrawerHandsTheFrameToTheEffect) {
    Ghosts ghosts;
    GhostShadowDrawer drawer(&ghosts);
    // A drawer without an effect takes part in the same frame and must pass quietly.
    GhostShadowDrawer empty(nullptr);
    Add(&drawer, PassEvent::AfterRenderingOpaques);
    Add(&empty, PassEvent::AfterRenderingOpaques);
    Render();
    // Comparing the whole list checks both the camera and the number of calls: exactly one, for
    // the main camera.
    EXPECT_EQ(ghosts.cameras, (std::vector<Zemble::Camera*>{main}));
}
