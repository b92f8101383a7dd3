#pragma once
// Step 8: the main directional light's cascaded shadow atlas and the receivers' constants, for
// the frame's first camera when it is the main or the scene camera. The static mode renders
// one cascade per refresh into a second atlas while receivers sample the last complete one.
#include <array>
#include <cstdint>

#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/passes/CSMData.h"
#include "render/pipeline/frame/IExecute.h"
#include "render/pipeline/frame/RenderTargetHandle.h"

namespace Zemble {
class CommandBuffer;
}

namespace Vesk::Rendering::SRP {

class MainShadowmap : public IExecute {
public:
    MainShadowmap();
    ~MainShadowmap() override;
    MainShadowmap(const MainShadowmap&) = delete;
    MainShadowmap& operator=(const MainShadowmap&) = delete;

    void Execute(ProcessStep step, PipelineContext& context) override;

    int32_t atlasWidth() const { return atlasWidth_; }
    int32_t atlasHeight() const { return atlasHeight_; }
    int32_t renderSlot() const { return renderSlot_; }
    int32_t receiveSlot() const { return receiveSlot_; }
    int32_t cascadeIndex() const { return cascadeIndex_; }
    int32_t refreshDelay() const { return refreshDelay_; }
    const CSMData& cascadeData(int slot) const { return cascadeData_[size_t(slot)]; }
    Zemble::RenderTexture* shadowTexture(int slot) const { return shadowTextures_[size_t(slot)].get(); }
    static int32_t CascadeCount(const PipelineContext& context);
    // The depth and normal bias of a cascade: one texel of its projection at its resolution.
    static Zemble::Vector4 GetShadowBias(const PipelineContext& context, const ShadowSliceData& slice);

private:
    bool SetupShadows(PipelineContext& context);
    bool ComputeCascades(PipelineContext& context, int32_t tile);
    void RenderShadowmap(PipelineContext& context);
    void SetupReceiverConstants(PipelineContext& context, Zemble::CommandBuffer& cmd);
    void ReleaseTextures();

    int32_t atlasWidth_ = 2048, atlasHeight_ = 2048;
    RenderTargetHandle shadowmapTexture_;
    // By handle: the engine may destroy the textures first (at quit), and a dead one is not released.
    std::array<Zemble::Ref<Zemble::RenderTexture>, 2> shadowTextures_{};
    std::array<CSMData, 2> cascadeData_{};
    int32_t renderSlot_ = 0;
    int32_t receiveSlot_ = -1;
    int32_t cascadeIndex_ = 0;
    int32_t refreshDelay_ = 0;
};

} // namespace Vesk::Rendering::SRP
