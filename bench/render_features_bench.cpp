// Recording one camera's frame with every pass-event render feature of the environment
// registered (asset-defined passes, ambient occlusion, planar reflection, grab, blur, snapshot,
// masks, outline, height fog, underwater, water wave, planar shadow, depth map, afterimages),
// against recording as many plain commands into one buffer, timed in the same run. Recording
// is what the host does to build the frame: a frame's time minus the time the device spent
// running what was submitted (the stand-in's render contexts queue copies and run them only
// at Submit, which reports its device time), for the reference the same way. The features'
// recording is the frame with them minus the same frame without (both ask for the same
// intermediate textures and depth maps, so the pipeline's own work for those is not counted).
// Aim: within 2x ("ratio"); the heap allocations the features add to a whole frame after
// warm-up, execution included, are reported ("allocs_per_frame", aim 0). For comparison,
// "ratio_with_execution" counts the device's work on both sides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/FrameTimings.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderContext.h"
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
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipeline.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "support/AllocationCount.h"
#include "support/CountingNew.inc"
#include "Median.h"

namespace {

using namespace Vesk::Rendering::SRP;

constexpr int kFrames = 200;

Zemble::Shader* TaggedShader(const std::string& name, const std::vector<std::string>& tags) {
    Zemble::Shader* shader = Zemble::Shader::Create(name);
    std::vector<Zemble::ShaderPass> passes;
    const Zemble::ShaderTagId lightMode("LightMode");
    for (const std::string& tag : tags) passes.push_back(Zemble::ShaderPass{tag, {{lightMode, Zemble::ShaderTagId(tag)}}, 0, {}});
    shader->SetPasses(passes);
    return shader;
}

Zemble::Mesh* Box() {
    auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    mesh->RecalculateBounds();
    return mesh;
}

// Asks in both runs for what the features ask of the camera (intermediate textures, depth
// maps), so the pipeline's own work for those requests is not counted as the features'.
class RequestsOnly : public IFeature {
public:
    void Execute(ProcessStep, PipelineContext&) override {}
    void Execute(PassEvent, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) override {
        return AttributeFlag::Intermediate | AttributeFlag::DepthMap | AttributeFlag::IncludeTransparentDepthMap |
               AttributeFlag::ExpensivePreDepthMap;
    }
};

class NoGhosts : public IGhostShadowEffect {
public:
    void UpdateAndDrawGhosts(PipelineContext&) override {}
};

struct Fixture {
    Zemble::FrameStepper frames;
    std::unique_ptr<VeskRenderPipeline> pipeline;
    Zemble::RenderContext context;
    Zemble::Camera* camera = nullptr;
    VeskRenderPipelineAsset* asset = nullptr;
    std::vector<IFeature*> features;
    std::vector<std::pair<IFeature*, PassEvent>> registrations;
    NoGhosts ghosts;
    RequestsOnly requests;
    int commands = 0;

    Fixture() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().SetRasterization(false);
        Zemble::Screen::SetResolution(1280, 720);
        PipelineReset::All();
        asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        asset->builtinResources->featureMaterials.ssao = Zemble::Material::Create(TaggedShader("Bench/SSAO", {"P0", "P1", "P2", "P3"}));
        asset->builtinResources->featureMaterials.blur = Zemble::Material::Create(TaggedShader("Bench/Blur", {"Blur"}));
        SRPEngine::StartUpEngine();
        pipeline.reset(static_cast<VeskRenderPipeline*>(asset->CreatePipeline().release()));
        Features::Instance().AddFeature(&requests, CameraTagFlag::MainCamera, PassEvent::BeforeEarlyDrawPass);
        auto* go = Zemble::GameObject::Create("Main");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Zemble::Camera>();
        go->transform()->SetPosition(Zemble::Vector3(0, 2, -6));

        // A small scene whose renderers every draw feature has something to draw of.
        Zemble::Shader* lit = TaggedShader("Bench/Role", {"Forward", "Outline", "RoleOcclusion", "ToonMask", "PlanarShadow"});
        Zemble::Mesh* mesh = Box();
        for (int i = 0; i < 20; ++i) {
            auto* box = Zemble::GameObject::Create("Box");
            box->transform()->SetPosition(Zemble::Vector3(float(i % 5) - 2.0f, 1.0f + float(i / 5) * 0.5f, 4.0f));
            box->AddComponent<Zemble::MeshFilter>()->sharedMesh = Zemble::Ref<Zemble::Mesh>(mesh);
            auto* renderer = box->AddComponent<Zemble::MeshRenderer>();
            Zemble::Material* material = Zemble::Material::Create(lit);
            if (i % 2) material->SetRenderQueue(3000);
            renderer->SetSharedMaterials({Zemble::Ref<Zemble::Material>(material)});
            renderer->renderingLayerMask = 1 | 2 | 32768 | 65536 | 4194304;
        }

        auto* srf = Zemble::ScriptableObject::Create<ScriptableRenderFeature>();
        srf->material = Zemble::Material::Create(TaggedShader("Bench/Effect", {"Forward"}));
        auto* sro = Zemble::ScriptableObject::Create<ScriptableRenderObjects>();
        sro->isRenderToRT = true;
        auto* ssao = Zemble::ScriptableObject::Create<SSAO>();
        ssao->useSSAO = true;
        auto* plane = Zemble::GameObject::Create("Plane")->transform();
        auto* reflection = new Reflection();
        reflection->SetReflectionPlane(plane, 0.07f);
        TaggedShader("Vesk/Snapshot", {"Blur"});
        auto* wave = new WaterWave(TaggedShader("Bench/Wave", {"Wave"}));
        wave->SetWaveParams(0.5f, 2.5f, 1.0f);
        Add(reflection, PassEvent::BeforeEarlyDrawPass);
        Add(srf, PassEvent::AfterRenderingOpaques);
        Add(sro, PassEvent::AfterRenderingOpaques);
        Add(ssao, PassEvent::AfterRenderingOpaques);
        Add(new RenderObjects(), PassEvent::AfterRenderingOpaques);
        Add(new Grab(), PassEvent::AfterRenderingOpaques);
        Add(new Outline(), PassEvent::AfterRenderingOpaques);
        Add(new RoleOcclusion(), PassEvent::AfterRenderingOpaques);
        Add(new GhostShadowDrawer(&ghosts), PassEvent::AfterRenderingOpaques);
        Add(new DepthMapFeature(), PassEvent::AfterRenderingOpaques);
        Add(new ToonMask(), PassEvent::AfterRenderingTransparents);
        Add(new PlanarShadow(), PassEvent::AfterRenderingTransparents);
        Add(new Blur(), PassEvent::AfterRenderingTransparents);
        Add(new Snapshot(), PassEvent::AfterRenderingTransparents);
        Add(new UnderWater(Zemble::Material::Create(TaggedShader("Bench/Water", {"Water"}))), PassEvent::AfterRenderingTransparents);
        Add(new HightFog(Zemble::Material::Create(TaggedShader("Bench/Fog", {"Fog"}))), PassEvent::BeforeRenderingPostProcessing);
        Add(wave, PassEvent::AfterRenderingPostProcessing);

        // Count what the features record, once, with the log on.
        Register(true);
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        Frame();
        const size_t with = Zemble::FrameLog::instance().current().size();
        Register(false);
        Zemble::FrameLog::instance().Clear();
        Frame();
        const size_t without = Zemble::FrameLog::instance().current().size();
        commands = int(with > without ? with - without : 0);
        Zemble::FrameLog::instance().SetEnabled(false);
        Register(true);
        for (int i = 0; i < 10; ++i) Frame();
    }
    void Add(IFeature* feature, PassEvent passEvent) { registrations.emplace_back(feature, passEvent); }
    void Register(bool on) {
        for (auto& [feature, passEvent] : registrations) {
            Features::Instance().RemoveFeature(feature);
            if (on) Features::Instance().AddFeature(feature, CameraTagFlag::MainCamera, passEvent);
        }
    }
    void Frame() { pipeline->Render(context, {camera}); }
};

Fixture& TheFixture() {
    static Fixture* f = new Fixture();
    return *f;
}

struct Run {
    double ns;         // the whole frame
    double deviceNs;   // of which the device ran the submitted work
    double allocations;
    double recordingNs() const { return ns - deviceNs; }
};

Run TimeFrames(bool withFeatures) {
    Fixture& f = TheFixture();
    f.Register(withFeatures);
    for (int i = 0; i < 3; ++i) f.Frame();
    testsupport::AllocationScope scope;
    const double device = Zemble::FrameTimings::CurrentGpuSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) f.Frame();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    const double deviceNs = (Zemble::FrameTimings::CurrentGpuSeconds() - device) * 1e9 / kFrames;
    return {ns, deviceNs, double(scope.Count()) / kFrames};
}

// As many plain commands (global vectors) recorded into one buffer and queued, then submitted
// (the device's part is taken out as for the frames).
Run TimePlainCommands() {
    Fixture& f = TheFixture();
    const Zemble::PropertyId id("_BenchVector");
    const double device = Zemble::FrameTimings::CurrentGpuSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Plain");
        for (int k = 0; k < f.commands; ++k) cmd->SetGlobalVector(id, Zemble::Vector4(float(k), 0, 0, 0));
        f.context.ExecuteCommandBuffer(*cmd);
        Zemble::CommandBufferPool::Release(cmd);
        f.context.Submit();
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    return {ns, (Zemble::FrameTimings::CurrentGpuSeconds() - device) * 1e9 / kFrames, 0};
}

void BM_FeatureFrameAgainstPlainCommands_Ratio(benchmark::State& state) {
    std::vector<double> withRounds, withoutRounds, plainRounds;
    std::vector<double> wholeWithRounds, wholeWithoutRounds, wholePlainRounds;
    double allocsWith = 0, allocsWithout = 0;
    for (auto _ : state) {
        Run with = TimeFrames(true);
        Run without = TimeFrames(false);
        Run plain = TimePlainCommands();
        withRounds.push_back(with.recordingNs());
        withoutRounds.push_back(without.recordingNs());
        plainRounds.push_back(plain.recordingNs());
        wholeWithRounds.push_back(with.ns);
        wholeWithoutRounds.push_back(without.ns);
        wholePlainRounds.push_back(plain.ns);
        allocsWith = with.allocations;
        allocsWithout = without.allocations;
    }
    const double medianWith = Median(withRounds);
    const double medianWithout = Median(withoutRounds);
    const double medianPlain = Median(plainRounds);
    const double medianWholeWith = Median(wholeWithRounds);
    const double medianWholeWithout = Median(wholeWithoutRounds);
    const double medianWholePlain = Median(wholePlainRounds);
    const double features = std::max(0.0, medianWith - medianWithout);
    const double wholeFeatures = std::max(0.0, medianWholeWith - medianWholeWithout);
    state.counters["features_recording_ns"] = features;
    state.counters["plain_recording_ns"] = medianPlain;
    state.counters["commands"] = TheFixture().commands;
    state.counters["frame_allocs"] = allocsWith;
    state.counters["allocs_per_frame"] = std::max(0.0, allocsWith - allocsWithout);
    state.counters["ratio"] = medianPlain > 0 ? features / medianPlain : 0;
    state.counters["ratio_with_execution"] = medianWholePlain > 0 ? wholeFeatures / medianWholePlain : 0;
}

} // namespace

BENCHMARK(BM_FeatureFrameAgainstPlainCommands_Ratio)->Iterations(5);
