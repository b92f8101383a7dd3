#pragma once
// Post-process anti-aliasing: FXAA, SMAA or temporal (TAA, with two history textures). On the UI
// camera it works on a masked copy between a prefilter and a postfilter pass; TAA is refused
// there.
#include <array>

#include "platform/engine/core/Ref.h"
#include "render/pipeline/passes/post/AntiAliasing.h"
#include "render/pipeline/passes/post/IPost.h"
#include "render/pipeline/passes/post/StackComponent.h"

namespace Zemble {
class CommandBuffer;
class Material;
class RenderTexture;
}

namespace Vesk::Rendering::SRP {

class AntiAliasingPost : public IPost {
public:
    explicit AntiAliasingPost(Zemble::VolumeStack& stack);
    ~AntiAliasingPost() override;

    bool IsActive(PipelineContext& context) override;
    // TAA needs the motion vectors, and the intermediate target it reads and writes.
    AttributeFlag GetAttributeFlag(PipelineContext& context) override;
    PostProcessingFlag GetPostFlag() const override { return PostProcessingFlag::AntiAliasing; }
    void Execute(ProcessStep step, PipelineContext& context) override;

    static bool IsTaaSupported();
    Zemble::RenderTexture* historyTexture(int slot) const { return historyTextures_[size_t(slot & 1)].get(); }
    int historyIndex() const { return historyIndex_; }
    Zemble::Material* material() const { return material_.get(); }

private:
    void Prefilter(PipelineContext& context);
    void Postfilter(PipelineContext& context);
    void Fxaa(PipelineContext& context);
    void Smaa(PipelineContext& context);
    void Taa(PipelineContext& context);
    // Slot `slot` made ready: filled from the picture when new or lost, resized with its content.
    Zemble::RenderTexture* History(PipelineContext& context, Zemble::CommandBuffer& cmd, int slot, Zemble::RenderTexture* picture);
    void ReleaseHistory();

    StackComponent<AntiAliasing> antiAliasing_;
    AntiAliasing* settings_ = nullptr;
    Zemble::Ref<Zemble::Material> material_;
    // By handle: the engine's teardown destroys every texture before the pipeline that holds
    // this step goes, and a history destroyed behind its back is made again.
    std::array<Zemble::Ref<Zemble::RenderTexture>, 2> historyTextures_{};
    int historyIndex_ = 0;
    bool resetHistory_ = true;
};

} // namespace Vesk::Rendering::SRP
