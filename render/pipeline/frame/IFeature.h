#pragma once
// A pass-event feature: runs at its pass event for the cameras it was registered for. Every
// registered feature is an IExecute as well and takes the frame steps through it.
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP {

class IFeature : public IExecute {
public:
    using IExecute::Execute;
    virtual void Execute(PassEvent passEvent, PipelineContext& context) = 0;
    virtual AttributeFlag GetAttributeFlag(PipelineContext& context) = 0;
    // False for a feature whose step handler does nothing (declare that handler final beside
    // it): the registry then leaves it out of the frame steps. Fixed for the feature's life.
    virtual bool TakesSteps() const { return true; }
};

} // namespace Vesk::Rendering::SRP
