#pragma once
// The game's own resources: its UI material and the names of its rendering layers 15 to 29.
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "render/pipeline/frame/BasePipelineResources.h"

namespace Vesk::Rendering::SRP {

class QzPipelineResources : public BasePipelineResources {
public:
    Zemble::Ref<Zemble::Material> uiMaterial;
    std::vector<std::string> renderingLayerMaskNames;

    Zemble::Material* defaultUIMaterial() const override { return uiMaterial.get(); }
    // names[15 + i] = name i, for at most 15 names.
    void FillLayerMaskNames(std::array<std::string, 32>& names) const override {
        for (size_t i = 0; i < 15 && i < renderingLayerMaskNames.size(); ++i) names[15 + i] = renderingLayerMaskNames[i];
    }
};

} // namespace Vesk::Rendering::SRP
