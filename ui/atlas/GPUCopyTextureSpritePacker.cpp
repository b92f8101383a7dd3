/*
 * Collects one copy per placed sprite, then works through the list over several frames with a
 * cursor. A cycle runs Reset, BeginPrepareSpritePackData, AddPackData per sprite, StartPackWork,
 * then Execute until it returns true. Finishing sets the state to Idle but keeps the items; Reset
 * moves them to the pool for the next cycle.
 */
#include "ui/atlas/GPUCopyTextureSpritePacker.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/render/Graphics.h"
#include "ui/atlas/AtlasPipelineAccess.h"
#include "ui/atlas/ListStackExtensions.h"
#include "ui/atlas/SpritePackData.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

void GPUCopyTextureSpritePacker::Reset() {
    dstTexture_ = nullptr;
    for (auto& item : copyItems_) {
        item->Reset();
        pool_.push_back(std::move(item));
    }
    copyItems_.clear();
    workState_ = GPUCopyPackerState::Idle;
    copyCursor_ = 0;
}

void GPUCopyTextureSpritePacker::Dispose() {
    Reset();
    pool_.clear();
}

// The count and the full-repack flag are ignored: copies touch just the sprites' own rectangles,
// and nothing here clears the rest of the atlas.
void GPUCopyTextureSpritePacker::BeginPrepareSpritePackData(Zemble::Texture2D* dstTexture, int, bool) {
    if (workState_ != GPUCopyPackerState::Idle) {
        Zemble::Debug::LogError("[BeginPrepareSpritePackData]GPUCopyTextureSpritePacker is working.");
        return;
    }
    if (!dstTexture) {
        Zemble::Debug::LogError("[BeginPrepareSpritePackData]GPUCopyTextureSpritePacker param dstTexture is null.");
        return;
    }
    dstTexture_ = dstTexture;
}

void GPUCopyTextureSpritePacker::AddPackData(const SpritePackData& data) {
    if (!data.sourceTexture) return;
    std::unique_ptr<CopyItem> item = pool_.empty() ? std::make_unique<CopyItem>() : ListStackExtensions::Pop(pool_);
    item->srcTexture = data.sourceTexture.get();
    item->srcRect = data.copyRect;
    item->dstRect = data.CopyDestination();
    copyItems_.push_back(std::move(item));
}

void GPUCopyTextureSpritePacker::StartPackWork() { workState_ = GPUCopyPackerState::CopyToTexture; }

bool GPUCopyTextureSpritePacker::Execute(PipelineContext&) {
    if (workState_ != GPUCopyPackerState::CopyToTexture) return true;
    if (copyCursor_ >= copyItems_.size()) {
        workState_ = GPUCopyPackerState::Idle;
        return true;
    }
    // The cursor stays put without a pipeline asset, so the work resumes at the same item later.
    if (!HasPipelineAsset()) return false;
    const int budget = AtlasBudget(&DynamicAtlasSettings::spritePackerBatchDrawCount, 32);
    // With a budget of 32, 70 items take calls of 32, 32 and 6 copies, and a fourth call returns
    // true. Skipped items use up budget too.
    for (int n = 0; n < budget && copyCursor_ < copyItems_.size(); ++n, ++copyCursor_) {
        const CopyItem& item = *copyItems_[copyCursor_];
        // A source or target destroyed since the cycle began is skipped.
        if (!item.srcTexture || !dstTexture_) continue;
        // The size comes from the source rectangle alone, so the pixels arrive unscaled.
        Zemble::Graphics::CopyTexture(item.srcTexture.get(), 0, 0, int(item.srcRect.x), int(item.srcRect.y), int(item.srcRect.width),
                                      int(item.srcRect.height), dstTexture_.get(), 0, 0, int(item.dstRect.x), int(item.dstRect.y));
    }
    return false;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
