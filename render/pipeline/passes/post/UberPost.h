#pragma once
// The uber pass: bloom, colour grading and distortion in one full-screen pass, either at once
// into the other intermediate colour texture (when a later camera of the frame draws on the
// intermediate textures) or as the camera's final blit.
#include "render/pipeline/frame/IBlit.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/passes/post/UberData.h"

namespace Zemble {
class CommandBuffer;
class Material;
}

namespace Vesk::Rendering::SRP {

class UberPost : public IExecute, public IBlit {
public:
    explicit UberPost(UberData& data);

    void Execute(ProcessStep step, PipelineContext& context) override;
    void FinalBlit(PipelineContext& context, const Zemble::RenderTargetIdentifier& source) override;

private:
    void Configure(PipelineContext& context, Zemble::Material* material, Zemble::CommandBuffer& cmd);

    UberData& data_;
};

} // namespace Vesk::Rendering::SRP
