#pragma once
// An optional condition of one feature registration, asked anew each time.
namespace Vesk::Rendering::SRP {

class PipelineContext;

class IFeatureTrigger {
public:
    virtual ~IFeatureTrigger() = default;
    virtual bool IsTriggered(PipelineContext& context) = 0;
};

} // namespace Vesk::Rendering::SRP
