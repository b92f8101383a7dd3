// A steady frame with every pass-event feature registered makes no heap allocations once the
// pools, queues and lists have settled. The counting operator new replaces the program's own,
// so this is the one source of the program that includes it.
#include <gtest/gtest.h>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "render/environment/features/Blur.h"
#include "render/environment/features/DepthMapFeature.h"
#include "render/environment/features/GhostShadowDrawer.h"
#include "render/environment/features/Grab.h"
#include "render/environment/features/HightFog.h"
#include "render/environment/features/Outline.h"
#include "render/environment/features/PlanarShadow.h"
#include "render/environment/features/Reflection.h"
#include "render/environment/features/RenderObjects.h"
#include "render/environment/features/RoleOcclusion.h"
#include "render/environment/features/SSAO.h"
#include "render/environment/features/ScriptableRenderFeature.h"
#include "render/environment/features/ScriptableRenderObjects.h"
#include "render/environment/features/Snapshot.h"
#include "render/environment/features/ToonMask.h"
#include "render/environment/features/UnderWater.h"
#include "render/environment/features/WaterWave.h"
#include "support/AllocationCount.h"
#include "support/CountingNew.inc"
#include "tests/render/environment/features/FeatureTestFixture.h"

namespace featuretest {
namespace {

class NoGhosts : public IGhostShadowEffect {
public:
    void UpdateAndDrawGhosts(PipelineContext&) override {}
};

class FrameAllocationsTest : public FeatureTest {};

TEST_F(FrameAllocationsTest, AWarmedUpFrameOfEveryFeatureAllocatesNothing) {
    Zemble::Shader* role = TaggedShader("Test/Role", {"Forward", "Outline", "RoleOcclusion", "ToonMask", "PlanarShadow"});
    Zemble::Mesh* mesh = MakeBox(Zemble::Vector3(0, 0, 0), Zemble::Vector3(0.5f, 0.5f, 0.5f));
    for (int i = 0; i < 6; ++i) {
        Zemble::Material* material = Zemble::Material::Create(role);
        if (i % 2) material->SetRenderQueue(3000);  // transparent ones too
        Zemble::GameObject* go = MakeRenderer("Box", mesh, material);
        go->transform()->SetPosition(Zemble::Vector3(float(i) - 2.5f, 1.0f, 4.0f));
        go->GetComponent<Zemble::MeshRenderer>()->renderingLayerMask = 1 | 2 | 32768 | 65536 | 4194304;
    }
    main->transform()->SetPosition(Zemble::Vector3(0, 2, -6));

    auto* srf = Zemble::ScriptableObject::Create<ScriptableRenderFeature>();
    srf->material = Zemble::Material::Create(TaggedShader("Test/Effect", {"Forward"}));
    auto* sro = Zemble::ScriptableObject::Create<ScriptableRenderObjects>();
    sro->isRenderToRT = true;
    auto* ssao = Zemble::ScriptableObject::Create<SSAO>();
    ssao->useSSAO = true;
    Reflection reflection;
    reflection.SetReflectionPlane(Zemble::GameObject::Create("Plane")->transform(), 0.07f);
    TaggedShader("Vesk/Snapshot", {"Blur"});
    WaterWave wave(TaggedShader("Test/Wave", {"Wave"}));
    wave.SetWaveParams(0.5f, 2.5f, 1.0f);
    NoGhosts noGhosts;
    RenderObjects renderObjects;
    Grab grab;
    Outline outline;
    RoleOcclusion occlusion;
    GhostShadowDrawer ghosts(&noGhosts);
    DepthMapFeature depthMap;
    ToonMask toonMask;
    PlanarShadow planarShadow;
    Blur blur;
    Snapshot snapshot;
    UnderWater underWater(Zemble::Material::Create(TaggedShader("Test/Water", {"Water"})));
    HightFog fog(Zemble::Material::Create(TaggedShader("Test/Fog", {"Fog"})));
    Add(&reflection, PassEvent::BeforeEarlyDrawPass);
    for (IFeature* f : std::initializer_list<IFeature*>{srf, sro, ssao, &renderObjects, &grab, &outline, &occlusion, &ghosts, &depthMap})
        Add(f, PassEvent::AfterRenderingOpaques);
    for (IFeature* f : std::initializer_list<IFeature*>{&toonMask, &planarShadow, &blur, &snapshot, &underWater})
        Add(f, PassEvent::AfterRenderingTransparents);
    Add(&fog, PassEvent::BeforeRenderingPostProcessing);
    Add(&wave, PassEvent::AfterRenderingPostProcessing);

    // The features really draw: the frame is not empty of their work.
    Render();
    EXPECT_GT(DrawsOfPass("Outline"), 0) << Dump();
    EXPECT_GT(DrawsOfPass("ToonMask"), 0) << Dump();
    EXPECT_FALSE(Log("SSAO").empty()) << Dump();

    // A game frame runs without the test log; the same context is used frame after frame.
    Zemble::FrameLog::instance().SetEnabled(false);
    Zemble::RenderContext context;
    const std::vector<Zemble::Camera*> cameras{main};
    // Queue entries hand their storage round, so the capacities take some frames to settle.
    for (int i = 0; i < 100; ++i) Pipeline().Render(context, cameras);
    long allocations = 0;
    {
        testsupport::AllocationScope scope;
        Pipeline().Render(context, cameras);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    Zemble::FrameLog::instance().SetEnabled(true);
}

} // namespace
} // namespace featuretest
