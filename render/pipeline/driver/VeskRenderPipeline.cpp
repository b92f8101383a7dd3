#include "render/pipeline/driver/VeskRenderPipeline.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/GraphicsSettings.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/RenderLoop.h"
#include "render/pipeline/frame/Profilings.h"
#include "render/pipeline/driver/VeskRenderPipelineAsset.h"

namespace Vesk::Rendering::SRP {

namespace {
const std::string kMonitorRenderBegin = "MonitorRenderBegin";
const std::string kCameraRenderBegin = "CameraRenderBegin";
const std::string kCameraRender = "CameraRender";
const std::string kCameraRenderEnd = "CameraRenderEnd";
const std::string kMonitorRenderEnd = "MonitorRenderEnd";

// A profiled phase of the driver (level 1).
template <class F>
void Phase(const std::string& name, F&& f) {
    Profilings::Begin(name, ProfilingLevel::Level1);
    f();
    Profilings::End(name, ProfilingLevel::Level1);
}
} // namespace

VeskRenderPipeline::VeskRenderPipeline(VeskRenderPipelineAsset* pipelineAsset) : assetLife_(pipelineAsset) {}

VeskRenderPipeline::~VeskRenderPipeline() = default;

VeskRenderPipelineAsset* VeskRenderPipeline::asset() const { return assetLife_.get(); }

bool VeskRenderPipeline::Initialize() {
    if (!engineRunning_) return false;
    if (isInitialized_) return true;
    isInitialized_ = true;
    forwardRender_ = std::make_unique<ForwardRender>(assetLife_.get());
    Zemble::GraphicsSettings::SetUseScriptableRenderPipelineBatching(true);
    Zemble::GraphicsSettings::SetLightsUseLinearIntensity(Zemble::QualitySettings::activeColorSpace() ==
                                                          Zemble::ColorSpace::Linear);
    return true;
}

void VeskRenderPipeline::ClearColor() {
    Zemble::CommandBuffer buffer("ClearColor");
    const Zemble::RenderTargetIdentifier target(Zemble::BuiltinRenderTextureType::CameraTarget);
    // Mip 0, every face and slice.
    buffer.SetRenderTarget(target, 0, Zemble::CubemapFace::Unknown, -1);
    buffer.ClearRenderTarget(true, true, Zemble::Color::black);
    Zemble::GraphicsDevice::current().Execute(buffer);
}

void VeskRenderPipeline::LogStepFailure(const char* phase, const std::exception& error, const char* typeName) {
    const std::string& step = forwardRender_ ? forwardRender_->currentStepName() : std::string();
    Zemble::Debug::LogErrorFormat("[VeskRenderPipeline] {0} failed in step {1}: {2}: {3}", phase,
                                  step.empty() ? std::string("-") : step, typeName, error.what());
}

void VeskRenderPipeline::Render(Zemble::RenderContext& context, const std::vector<Zemble::Camera*>& cameras) {
    if (frameDepth_ == 0 && !Initialize()) {
        ClearColor();
        return;
    }
    if (!forwardRender_) return;
    ForwardRender& fr = *forwardRender_;
    // A camera rendered by hand inside the frame (during culling, say) gives the outer frame
    // its context, cameras and flags back when it is done.
    std::unique_ptr<ForwardRender::FrameSnapshot> outer;
    if (frameDepth_ > 0) {
        outer = std::make_unique<ForwardRender::FrameSnapshot>();
        fr.Save(*outer);
    }
    // Left as it was however the frame ends, also by an error that is not the host's own and
    // goes on to the engine: the next frame is an outermost frame again.
    struct FrameScope {
        VeskRenderPipeline& self;
        ForwardRender& fr;
        std::unique_ptr<ForwardRender::FrameSnapshot>& outer;
        size_t samplesDepth = Profilings::ActiveCount();
        FrameScope(VeskRenderPipeline& p, ForwardRender& f, std::unique_ptr<ForwardRender::FrameSnapshot>& o)
            : self(p), fr(f), outer(o) {
            fr.context().frameDepth = ++self.frameDepth_;
        }
        ~FrameScope() {
            Profilings::TrimActive(samplesDepth);
            --self.frameDepth_;
            if (self.forwardRender_.get() != &fr) return;  // disposed during the frame
            fr.context().frameDepth = self.frameDepth_;
            if (outer) fr.Restore(*outer);
        }
    } scope(*this, fr, outer);
    const size_t samplesDepth = scope.samplesDepth;

    bool failed = false;
    try {
        Phase(kMonitorRenderBegin, [&] { fr.BeginFrame(context, cameras); });
    } catch (const Zemble::Exception& e) {
        LogStepFailure("MonitorRenderBegin", e, e.TypeName());
        failed = true;
    }
    for (size_t i = 0; !failed && i < cameras.size(); ++i) {
        Zemble::Camera* camera = cameras[i];
        Zemble::RenderLoop::BeginCameraRendering(context, camera);
        bool submitted = false;
        try {
            Phase(kCameraRenderBegin, [&] { fr.BeginCamera(camera); });
            Phase(kCameraRender, [&] { fr.RenderCamera(camera); });
            submitted = true;
            context.Submit();
            Phase(kCameraRenderEnd, [&] { fr.EndCamera(camera); });
        } catch (const Zemble::Exception& e) {
            // The failing step costs this camera's remaining steps only: what it queued is
            // submitted (its temporaries go back), and the next camera renders.
            LogStepFailure("Camera", e, e.TypeName());
            Profilings::TrimActive(samplesDepth);
            fr.AbandonCamera();
            if (!submitted) context.Submit();
        }
        Zemble::RenderLoop::EndCameraRendering(context, camera);
    }
    if (failed) Profilings::TrimActive(samplesDepth);
    try {
        Phase(kMonitorRenderEnd, [&] { fr.EndFrame(); });
    } catch (const Zemble::Exception& e) {
        LogStepFailure("MonitorRenderEnd", e, e.TypeName());
    }
}

void VeskRenderPipeline::Dispose(bool) {
    if (!isInitialized_) return;
    // The asset's features run only while its pipeline draws: another asset's pipeline must
    // not run them.
    if (VeskRenderPipelineAsset* owner = assetLife_.get()) owner->UnregisterRenderFeatures();
    if (forwardRender_) forwardRender_->Dispose();
    forwardRender_.reset();
    isInitialized_ = false;
}

} // namespace Vesk::Rendering::SRP
