/*
 * Connects the Hi-Z generator to the frame through one shared instance, whose construction also
 * registers the programs the generator dispatches.
 */
#include "render/modules/culling/Cullings.h"

#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/ProcessStep.h"

namespace Vesk::Rendering::SRP::Culling {

Cullings& Cullings::Instance() {
    static Cullings instance;
    return instance;
}

Cullings::Cullings() { HizGenerator::RegisterKernels(); }

void Cullings::Execute(ProcessStep step, PipelineContext& context) {
    // Passing the context lets the generator clear the context's own reference to the pyramid too.
    if (step == ProcessStep::PipelineDispose) hizGenerator.ReleaseTextures(&context);
}

AttributeFlag Cullings::GetAttributeFlag(PipelineContext& context) {
    return context.isMainCamera && hizGenerator.IsHiZEnabled(context) ? AttributeFlag::DepthMap : AttributeFlag::None;
}

} // namespace Vesk::Rendering::SRP::Culling
