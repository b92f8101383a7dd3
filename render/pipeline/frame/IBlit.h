#pragma once
// What writes the camera's finished picture to the camera target (the draw pass, or the
// post-processing uber pass when it runs).
#include "platform/engine/render/RenderTargetIdentifier.h"

namespace Vesk::Rendering::SRP {

class PipelineContext;

class IBlit {
public:
    virtual ~IBlit() = default;
    virtual void FinalBlit(PipelineContext& context, const Zemble::RenderTargetIdentifier& source) = 0;
};

} // namespace Vesk::Rendering::SRP
