// The render pipeline's frame driver and registries on a steady frame (3 cameras, 20 executers
// and 20 pass-event features, nothing to draw) against a plain loop making the same virtual
// calls, timed in the same run. Aim: within 3x ("ratio"), and no heap allocation by the driver
// per frame ("allocs_per_frame"). Also a disabled profiling pair against an empty call (aim:
// within 2x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderLoop.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipeline.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

// Counts C++ heap allocations (Lua's own allocator is not counted).
#include "support/CountingNew.inc"
#include "Median.h"

namespace {

using namespace Vesk::Rendering::SRP;

int g_sink = 0;

// Not inlined, so the reference loop pays a real call per object, as the driver does.
class CountingExecuter : public IExecute {
public:
    [[gnu::noinline]] void Execute(ProcessStep step, PipelineContext&) override { g_sink += int(step); }
};

class CountingFeature : public IFeature {
public:
    [[gnu::noinline]] void Execute(ProcessStep step, PipelineContext&) override { g_sink += int(step); }
    [[gnu::noinline]] void Execute(PassEvent passEvent, PipelineContext&) override { g_sink += int(passEvent) + 1; }
    [[gnu::noinline]] AttributeFlag GetAttributeFlag(PipelineContext&) override {
        benchmark::ClobberMemory();
        return AttributeFlag::None;
    }
};

constexpr int kObjects = 20;
constexpr int kCameras = 3;
constexpr int kFrames = 2000;

struct Fixture {
    Zemble::FrameStepper frames;
    std::vector<std::unique_ptr<CountingExecuter>> executers;
    std::vector<std::unique_ptr<CountingFeature>> features;
    std::vector<Zemble::Camera*> cameras;
    std::unique_ptr<VeskRenderPipeline> pipeline;
    Zemble::RenderContext context;

    Fixture() {
        Zemble::Application::SetIsPlaying(true);
        // The device's frame log is a test aid; a steady game frame runs without it.
        Zemble::FrameLog::instance().SetEnabled(false);
        PipelineReset::All();
        auto* asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        SRPEngine::StartUpEngine();
        pipeline.reset(static_cast<VeskRenderPipeline*>(asset->CreatePipeline().release()));
        for (int i = 0; i < kObjects; ++i) {
            executers.push_back(std::make_unique<CountingExecuter>());
            Executers::Instance().AddExecuter(executers.back().get(), true);
            features.push_back(std::make_unique<CountingFeature>());
            Features::Instance().AddFeature(features.back().get(), CameraTagFlag(0x7f), PassEvent::BeforeEarlyDrawPass);
        }
        const char* tags[kCameras] = {"MainCamera", "Untagged", "UICamera"};
        for (int i = 0; i < kCameras; ++i) {
            auto* go = Zemble::GameObject::Create("Camera");
            go->SetTag(tags[i]);
            auto* camera = go->AddComponent<Zemble::Camera>();
            camera->depth = float(i);
            cameras.push_back(camera);
        }
        for (int i = 0; i < 10; ++i) pipeline->Render(context, cameras);  // warm: every buffer at its size
    }
};

Fixture& TheFixture() {
    static Fixture* f = new Fixture();
    return *f;
}

double TimeDriver(long& allocs) {
    Fixture& f = TheFixture();
    long before = testsupport::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) f.pipeline->Render(f.context, f.cameras);
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    allocs = testsupport::allocations.load() - before;
    return ns;
}

// The same virtual calls: per frame step 12 steps and the 40 registered objects, and per
// camera the 20 features' pass event and their attribute flags (asked once when the frame
// begins and once at the pass event).
double TimeReference() {
    Fixture& f = TheFixture();
    std::vector<IExecute*> steps;
    for (int i = 0; i < 12; ++i) steps.push_back(f.executers[size_t(i)].get());
    PipelineContext& ctx = f.pipeline->forwardRender()->context();
    auto run = [&](ProcessStep step) {
        for (IExecute* s : steps) s->Execute(step, ctx);
        for (auto& e : f.executers) static_cast<IExecute*>(e.get())->Execute(step, ctx);
        for (auto& e : f.features) static_cast<IExecute*>(e.get())->Execute(step, ctx);
    };
    int flags = 0;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        run(ProcessStep::MonitorRenderBegin);
        for (int c = 0; c < kCameras; ++c) {
            for (auto& e : f.features) flags |= int(e->GetAttributeFlag(ctx));
        }
        for (int c = 0; c < kCameras; ++c) {
            run(ProcessStep::CameraRenderBegin);
            run(ProcessStep::CamerRender);
            for (auto& e : f.features) {
                flags |= int(e->GetAttributeFlag(ctx));
                e->Execute(PassEvent::BeforeEarlyDrawPass, ctx);
            }
            run(ProcessStep::CamerRenderEnd);
        }
        run(ProcessStep::MonitorRenderEnd);
    }
    benchmark::DoNotOptimize(g_sink);
    benchmark::DoNotOptimize(flags);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

// The engine's own work inside the driver's frame: per camera the begin and end events, the
// camera set-up, culling of the (empty) scene and the submit. Its time and allocations are
// the engine's, so they are also reported apart ("engine_*", "driver_logic_*").
double TimeEngineCalls(long& allocs) {
    Fixture& f = TheFixture();
    long before = testsupport::allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        for (Zemble::Camera* camera : f.cameras) {
            Zemble::RenderLoop::BeginCameraRendering(f.context, camera);
            f.context.SetupCameraProperties(camera);
            Zemble::CullingParameters parameters;
            if (camera->TryGetCullingParameters(parameters)) benchmark::DoNotOptimize(f.context.Cull(parameters));
            f.context.Submit();
            Zemble::RenderLoop::EndCameraRendering(f.context, camera);
        }
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    allocs = testsupport::allocations.load() - before;
    return ns;
}

// The driver's own logic: the same frame through ForwardRender with the engine's camera set-up,
// culling, submit and camera events left out (no render context while a camera draws).
double TimeDriverLogic() {
    Fixture& f = TheFixture();
    ForwardRender& fr = *f.pipeline->forwardRender();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        fr.BeginFrame(f.context, f.cameras);
        fr.context().renderContext = nullptr;
        for (Zemble::Camera* camera : f.cameras) {
            fr.BeginCamera(camera);
            fr.RenderCamera(camera);
            fr.EndCamera(camera);
        }
        fr.EndFrame();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_SteadyFrame_Ratio(benchmark::State& state) {
    std::vector<double> driverRounds, referenceRounds, engineRounds, logicRounds;
    long allocs = 0, engineAllocs = 0;
    for (auto _ : state) {
        long a = 0, e = 0;
        driverRounds.push_back(TimeDriver(a));
        allocs = a;
        referenceRounds.push_back(TimeReference());
        engineRounds.push_back(TimeEngineCalls(e));
        engineAllocs = e;
        logicRounds.push_back(TimeDriverLogic());
    }
    const double medianDriver = Median(driverRounds);
    const double medianReference = Median(referenceRounds);
    const double medianEngine = Median(engineRounds);
    const double medianLogic = Median(logicRounds);
    state.counters["driver_ns"] = medianDriver;
    state.counters["reference_ns"] = medianReference;
    state.counters["ratio"] = medianReference > 0 ? medianDriver / medianReference : 0;
    state.counters["allocs_per_frame"] = double(allocs) / kFrames;
    state.counters["engine_ns"] = medianEngine;
    state.counters["engine_allocs_per_frame"] = double(engineAllocs) / kFrames;
    state.counters["driver_logic_ns"] = medianLogic;
    state.counters["driver_logic_ratio"] = medianReference > 0 ? medianLogic / medianReference : 0;
    state.counters["driver_only_allocs_per_frame"] = double(allocs - engineAllocs) / kFrames;
}

[[gnu::noinline]] void EmptyCall(const std::string& name, ProfilingLevel level) { benchmark::DoNotOptimize(&name); benchmark::DoNotOptimize(level); }

void BM_DisabledProfilingPair_Ratio(benchmark::State& state) {
    Profilings::SetCurrentLevel(ProfilingLevel::None);
    const std::string name = "ForwardLight";
    constexpr int kCalls = 1000000;
    std::vector<double> pairRounds, emptyRounds;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            Profilings::Begin(name, ProfilingLevel::Level2);
            Profilings::End(name, ProfilingLevel::Level2);
            benchmark::ClobberMemory();
        }
        pairRounds.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCalls);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            EmptyCall(name, ProfilingLevel::Level2);
            benchmark::ClobberMemory();
        }
        emptyRounds.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kCalls);
    }
    ReportMedians(state, "pair_ns", pairRounds, "empty_ns", emptyRounds);
}

} // namespace

BENCHMARK(BM_SteadyFrame_Ratio)->Iterations(10);
BENCHMARK(BM_DisabledProfilingPair_Ratio)->Iterations(10);
