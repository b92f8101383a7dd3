#pragma once
// Renders the compute clouds after the opaque objects: a quarter-size ray march, then a
// temporal accumulation into one of two history buffers that swap every frame; the display
// material shows the buffer written last.
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/environment/sky/QzCloudObj.h"
#include "render/pipeline/frame/IFeature.h"

namespace Vesk::Rendering::SRP {

class QzCloudFeature : public IFeature {
public:
    explicit QzCloudFeature(Environment::QzCloudObj* cloudObj);
    ~QzCloudFeature() override;

    void Execute(PassEvent passEvent, PipelineContext& context) override;
    void Execute(ProcessStep, PipelineContext&) final {}
    bool TakesSteps() const final { return false; }
    AttributeFlag GetAttributeFlag(PipelineContext&) override { return AttributeFlag::None; }

    Zemble::Ref<Environment::QzCloudObj> cloudObj;
    Zemble::Ref<Zemble::RenderTexture> lowResBuffer;
    std::vector<Zemble::Ref<Zemble::RenderTexture>> historyBuffers;
    int historyIndex = 0;
};

} // namespace Vesk::Rendering::SRP
