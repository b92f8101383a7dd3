#pragma once
// Step 7: the camera's visible lights as the forward shading constants: one main directional
// light and at most 32 additional lights, with the light-index map that tells the engine which
// additional lights each renderer gets. Leaves the main-light index in the context for the
// shadow map.
#include <array>
#include <cstdint>

#include "platform/engine/math/Vector4.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IExecute.h"

namespace Zemble {
class CommandBuffer;
class MaterialPropertyBlock;
}

namespace Vesk::Rendering::SRP {

class ForwardLight : public IExecute {
public:
    static constexpr int32_t maxAdditionalLights = 32;
    static inline ForwardLight* instance = nullptr;

    ForwardLight();
    ~ForwardLight() override;
    ForwardLight(const ForwardLight&) = delete;
    ForwardLight& operator=(const ForwardLight&) = delete;

    void Execute(ProcessStep step, PipelineContext& context) override;
    // The per-draw light data of the modules' own draws.
    static void SetPerDrawLightData(Zemble::MaterialPropertyBlock& block);

    int32_t additionalLightCount() const { return additionalLightCount_; }
    const std::array<Zemble::Vector4, maxAdditionalLights>& positions() const { return additionalLightPositions_; }
    const std::array<Zemble::Vector4, maxAdditionalLights>& colors() const { return additionalLightColors_; }
    const std::array<Zemble::Vector4, maxAdditionalLights>& attenuations() const { return additionalLightAttenuations_; }

private:
    void SetupLightIndexMap(PipelineContext& context);
    void SetupMainLightConstants(PipelineContext& context, Zemble::CommandBuffer& cmd);
    void SetupAdditionalLights(PipelineContext& context, Zemble::CommandBuffer& cmd);

    std::array<Zemble::Vector4, maxAdditionalLights> additionalLightPositions_{};
    std::array<Zemble::Vector4, maxAdditionalLights> additionalLightColors_{};
    std::array<Zemble::Vector4, maxAdditionalLights> additionalLightAttenuations_{};
    int32_t additionalLightCount_ = 0;
};

} // namespace Vesk::Rendering::SRP
