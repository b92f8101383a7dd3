#pragma once
// An effect of the post-processing stack: whether it runs for the camera, what it needs of the
// camera's targets, and its switch bit.
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/settings/PipelinePostProcessingSetting.h"

namespace Vesk::Rendering::SRP {

class IPost : public IExecute {
public:
    virtual bool IsActive(PipelineContext& context) = 0;
    virtual AttributeFlag GetAttributeFlag(PipelineContext& context) = 0;
    virtual PostProcessingFlag GetPostFlag() const = 0;
};

} // namespace Vesk::Rendering::SRP
