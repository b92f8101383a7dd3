#pragma once
// The copy strategy: each placed sprite's region is copied from its source texture straight
// into the atlas texture, a budget of copies per frame.
#include <memory>
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"
#include "ui/atlas/CopyItem.h"
#include "ui/atlas/ISpritePacker.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

enum class GPUCopyPackerState { Idle = 1, CopyToTexture = 2 };

class GPUCopyTextureSpritePacker : public ISpritePacker {
public:
    void Reset() override;
    void Dispose() override;
    void BeginPrepareSpritePackData(Zemble::Texture2D* dstTexture, int count, bool isFullRepack) override;
    void AddPackData(const SpritePackData& data) override;
    void StartPackWork() override;
    bool Execute(PipelineContext& context) override;

    GPUCopyPackerState workState() const { return workState_; }
    size_t itemCount() const { return copyItems_.size(); }
    size_t pooledCount() const { return pool_.size(); }

private:
    Zemble::Ref<Zemble::Texture2D> dstTexture_;
    std::vector<std::unique_ptr<CopyItem>> copyItems_;
    std::vector<std::unique_ptr<CopyItem>> pool_;
    GPUCopyPackerState workState_ = GPUCopyPackerState::Idle;
    size_t copyCursor_ = 0;
};

} // namespace Vesk::Rendering::SRP::DynamicAtlas
