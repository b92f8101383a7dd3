// One camera's full post-processing stack (depth of field, ambient occlusion, colour grading,
// bloom, distortion and anti-aliasing, then the uber pass) with rasterisation off, against
// recording the same number of bare blits, timed in the same run. Both sides are timed as
// recording: a frame's time minus the time the device spent running what was submitted (the
// stand-in's render contexts queue copies and run them only at Submit, which reports its
// device time). The stack's recording is the camera's frame with its volume on minus the same
// frame with it off. The stack records more commands than there are blits, so the aim is per
// command: a recorded command within 1.5x of a bare blit ("ratio_per_command"); "ratio" is the
// whole stack against the blits and "ratio_with_execution" counts the device's work (the
// stack's texture clears, the blits' checks) on both sides, both for information. Each figure
// is the median of the rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Median.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/FrameTimings.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeProfile.h"
#include "render/pipeline/frame/Features.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/driver/PipelineReset.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/driver/SRPEngine.h"
#include "render/pipeline/driver/VeskRenderPipeline.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"
#include "render/pipeline/passes/post/AmbientOcclusion.h"
#include "render/pipeline/passes/post/AntiAliasing.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "render/pipeline/passes/post/ColorAdjustments.h"
#include "render/pipeline/passes/post/DepthOfField.h"
#include "render/pipeline/passes/post/Distortion.h"

namespace {

using namespace Vesk::Rendering::SRP;

constexpr int kFrames = 300;

// Keeps the camera on the intermediate textures in both runs, so their clears are not counted
// as the stack's.
class IntermediateFeature : public IFeature {
public:
    void Execute(ProcessStep, PipelineContext&) override {}
    void Execute(PassEvent, PipelineContext&) override {}
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::Intermediate; }
};

struct Fixture {
    Zemble::FrameStepper frames;
    std::unique_ptr<VeskRenderPipeline> pipeline;
    Zemble::RenderContext context;
    Zemble::Camera* camera = nullptr;
    Zemble::Volume* volume = nullptr;
    IntermediateFeature intermediate;
    int blits = 0;
    int commands = 0;  // every command the stack records, draws or not

    Fixture() {
        Zemble::Application::SetIsPlaying(true);
        Zemble::GraphicsDevice::current().SetRasterization(false);
        Zemble::Screen::SetResolution(1280, 720);
        PipelineReset::All();
        auto* asset = Zemble::Object::Create<VeskRenderPipelineAsset>();
        asset->builtinResources = Zemble::Ref<PipelineResources>(PipelineResources::CreateDefault());
        asset->postProcessing.scenePostProcessing = PostProcessingFlag(63);
        SRPEngine::StartUpEngine();
        pipeline.reset(static_cast<VeskRenderPipeline*>(asset->CreatePipeline().release()));
        Features::Instance().AddFeature(&intermediate, CameraTagFlag(0x7f), PassEvent::BeforeEarlyDrawPass);
        auto* go = Zemble::GameObject::Create("Main");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Zemble::Camera>();
        volume = go->AddComponent<Zemble::Volume>();
        auto* profile = Zemble::Object::Create<Zemble::VolumeProfile>();
        volume->sharedProfile = Zemble::Ref<Zemble::VolumeProfile>(profile);
        profile->Add<DepthOfField>()->mode.Override(DepthOfFieldMode::Gaussian);
        profile->Add<AmbientOcclusion>()->openSSAO.Override(true);
        profile->Add<ColorAdjustments>()->postExposure.Override(0.5f);
        profile->Add<Bloom>()->intensity.Override(1.0f);
        profile->Add<Distortion>()->mode.Override(DistortionMode::Wave);
        profile->Add<AntiAliasing>()->antiAliasingType.Override(AntiAliasingType::FXAA);

        // Count what the stack draws, once, with the log on.
        Zemble::FrameLog::instance().SetEnabled(true);
        Zemble::FrameLog::instance().Clear();
        Frame();
        for (const Zemble::FrameLogEntry& e : Zemble::FrameLog::instance().current()) {
            const bool post = e.buffer.rfind("PostPosing", 0) == 0 || e.buffer.rfind("PostProcessing", 0) == 0 ||
                              e.buffer == "AmbientOcclusion" || e.buffer == "UberPost";
            const bool draws = e.op == Zemble::CommandOp::Blit || e.op == Zemble::CommandOp::DrawMesh || e.op == Zemble::CommandOp::CopyTexture;
            if (post && draws) ++blits;
            if (post) ++commands;
        }
        // A steady game frame runs without the test log.
        Zemble::FrameLog::instance().SetEnabled(false);
        for (int i = 0; i < 10; ++i) Frame();
    }
    void Frame() { pipeline->Render(context, {camera}); }
};

Fixture& TheFixture() {
    static Fixture* f = new Fixture();
    return *f;
}

struct Run {
    double ns;        // the whole frame
    double deviceNs;  // of which the device ran the submitted work
    double recordingNs() const { return ns - deviceNs; }
};

Run TimeFrames(bool post) {
    Fixture& f = TheFixture();
    f.volume->SetEnabled(post);
    f.Frame();
    const double device = Zemble::FrameTimings::CurrentGpuSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) f.Frame();
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    return {ns, (Zemble::FrameTimings::CurrentGpuSeconds() - device) * 1e9 / kFrames};
}

// The same number of full-screen blits between two textures recorded into one buffer and
// queued, then submitted (the device's part is taken out as for the frames).
Run TimeBareBlits() {
    Fixture& f = TheFixture();
    Zemble::RenderTexture* a = Zemble::RenderTexture::GetTemporary(1280, 720);
    Zemble::RenderTexture* b = Zemble::RenderTexture::GetTemporary(1280, 720);
    const Zemble::RenderTargetIdentifier from(a), to(b);
    const double device = Zemble::FrameTimings::CurrentGpuSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Bare");
        for (int k = 0; k < f.blits; ++k) cmd->Blit(from, to);
        f.context.ExecuteCommandBuffer(*cmd);
        Zemble::CommandBufferPool::Release(cmd);
        f.context.Submit();
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    Run run{ns, (Zemble::FrameTimings::CurrentGpuSeconds() - device) * 1e9 / kFrames};
    Zemble::RenderTexture::ReleaseTemporary(a);
    Zemble::RenderTexture::ReleaseTemporary(b);
    return run;
}

void BM_PostStackAgainstBareBlits_Ratio(benchmark::State& state) {
    std::vector<double> with_, without_, bare_, wholeWith_, wholeWithout_, wholeBare_;
    for (auto _ : state) {
        // The three sides alternate in every round, so a change in the machine's load falls on all.
        Run with = TimeFrames(true), without = TimeFrames(false), bare = TimeBareBlits();
        with_.push_back(with.recordingNs());
        without_.push_back(without.recordingNs());
        bare_.push_back(bare.recordingNs());
        wholeWith_.push_back(with.ns);
        wholeWithout_.push_back(without.ns);
        wholeBare_.push_back(bare.ns);
    }
    const double medianWith = Median(with_), medianWithout = Median(without_), medianBare = Median(bare_);
    const double wholeWith = Median(wholeWith_), wholeWithout = Median(wholeWithout_), wholeBare = Median(wholeBare_);
    const double stack = std::max(0.0, medianWith - medianWithout);
    const double wholeStack = std::max(0.0, wholeWith - wholeWithout);
    state.counters["stack_recording_ns"] = stack;
    state.counters["bare_recording_ns"] = medianBare;
    state.counters["blits"] = TheFixture().blits;
    state.counters["commands"] = TheFixture().commands;
    state.counters["ratio"] = medianBare > 0 ? stack / medianBare : 0;
    state.counters["ratio_with_execution"] = wholeBare > 0 ? wholeStack / wholeBare : 0;
    // The stack records more commands than the bare run has blits; what it costs per command
    // recorded is the figure to hold it to, the whole-stack ratio stays beside it.
    const double perCommand = TheFixture().commands > 0 ? stack / TheFixture().commands : 0;
    const double perBlit = TheFixture().blits > 0 ? medianBare / TheFixture().blits : 0;
    state.counters["stack_ns_per_command"] = perCommand;
    state.counters["bare_ns_per_blit"] = perBlit;
    state.counters["ratio_per_command"] = perBlit > 0 ? perCommand / perBlit : 0;
}

} // namespace

BENCHMARK(BM_PostStackAgainstBareBlits_Ratio)->Iterations(10);
