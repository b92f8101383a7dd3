#pragma once
// The draw strategy: textured quads drawn into a temporary render texture, one draw per
// source texture (all its sprites in one mesh), a budget of draws per frame, then the render
// texture copied into the atlas. A full repack starts from transparent black; an incremental
// cycle first redraws the atlas itself so every old pixel stays.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTexture.h"
#include "ui/atlas/ISpritePacker.h"
#include "ui/atlas/TextureDrawBatch.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

enum class GPUDrawPackerState { Idle = 1, DrawRT = 2, CopyToTexture = 3 };

class GPUDrawSpritePacker : public ISpritePacker {
public:
    ~GPUDrawSpritePacker() override;
    void Reset() override;
    void Dispose() override;
    void BeginPrepareSpritePackData(Zemble::Texture2D* dstTexture, int count, bool isFullRepack) override;
    void AddPackData(const SpritePackData& data) override;
    void StartPackWork() override;
    bool Execute(PipelineContext& context) override;

    GPUDrawPackerState workState() const { return workState_; }
    size_t pooledCount() const { return pool_.size(); }
    // The batch of a texture not drawn yet in this cycle (tests).
    TextureDrawBatch* PendingBatch(Zemble::Texture* texture) const;

private:
    TextureDrawBatch* GetOrCreateDrawBatch(Zemble::Texture* texture);
    void ReleaseRenderTexture();

    Zemble::Ref<Zemble::Texture2D> dstTexture_;
    Zemble::Ref<Zemble::RenderTexture> tempRenderTexture_;
    std::vector<Zemble::Ref<Zemble::Texture>> textureOrder_;
    // By the texture's identity: a freed texture's address may be given to a new one, which must
    // not join the old one's batch.
    std::unordered_map<Zemble::Ref<Zemble::Texture>, std::unique_ptr<TextureDrawBatch>> drawBatches_;
    std::vector<std::unique_ptr<TextureDrawBatch>> drawnBatches_;
    std::vector<std::unique_ptr<TextureDrawBatch>> pool_;
    int packDataCount_ = 0;
    bool clearBeforeDraw_ = false;
    GPUDrawPackerState workState_ = GPUDrawPackerState::Idle;
    size_t drawCursor_ = 0;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
