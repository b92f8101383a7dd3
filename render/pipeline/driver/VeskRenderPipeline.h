#pragma once
// The pipeline object the engine calls once per frame with the render context and the
// cameras. Inert (the screen is cleared to black) until the pipeline engine runs; then it
// hands every frame to its ForwardRender.
#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderPipeline.h"
#include "render/pipeline/driver/ForwardRender.h"

namespace Vesk::Rendering::SRP {

class VeskRenderPipelineAsset;

class VeskRenderPipeline : public Zemble::RenderPipeline {
public:
    explicit VeskRenderPipeline(VeskRenderPipelineAsset* pipelineAsset);
    ~VeskRenderPipeline() override;

    // Null once the asset is destroyed (its bundle unloaded) before the pipeline goes.
    VeskRenderPipelineAsset* asset() const;

    // Whether the pipeline engine runs: the engine says so as it starts and stops; until then
    // a pipeline clears the screen and draws nothing.
    static bool engineRunning() { return engineRunning_; }
    static void SetEngineRunning(bool running) { engineRunning_ = running; }
    // Clears the camera target's colour and depth to black, at once.
    static void ClearColor();

    // False while the pipeline engine is not running.
    bool Initialize();
    void Render(Zemble::RenderContext& context, const std::vector<Zemble::Camera*>& cameras) override;
    // The engine's disposal entry, and the work behind it: only an initialised pipeline has
    // something to dispose; a later frame initialises again.
    using Zemble::RenderPipeline::Dispose;
    void Dispose(bool disposing);

    bool isInitialized() const { return isInitialized_; }
    ForwardRender* forwardRender() { return forwardRender_.get(); }

protected:
    void OnDispose() override { Dispose(true); }

private:
    // A step, executer or feature threw: logged with the step, the frame goes on to its end.
    void LogStepFailure(const char* phase, const std::exception& error, const char* typeName);

    std::unique_ptr<ForwardRender> forwardRender_;
    // Reads as null once the asset is destroyed (its bundle unloaded) before the pipeline goes.
    Zemble::Ref<VeskRenderPipelineAsset> assetLife_;
    bool isInitialized_ = false;
    int frameDepth_ = 0;
    static inline bool engineRunning_ = false;
};

} // namespace Vesk::Rendering::SRP
