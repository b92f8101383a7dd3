#pragma once
// A pass-event feature: runs at its pass event for the cameras it was registered for. Every
// registered feature is an IExecute as well and takes the frame steps through it.
#include "render/pipeline/AttributeFlag.h"
#include "render/pipeline/IExecute.h"

namespace Vesk::Rendering::SRP {

class IFeature : public IExecute {
public:
    using IExecute::Execute;
    virtual void Execute(PassEvent passEvent, PipelineContext& context) = 0;
    virtual AttributeFlag GetAttributeFlag(PipelineContext& context) = 0;
};

} // namespace Vesk::Rendering::SRP
