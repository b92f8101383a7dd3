#pragma once
// The sprite reference of one UI image: holds one reference in SpritePool on the sprite it
// points at, given back when it points elsewhere or when it is destroyed (then only queued, to
// be freed by ReferenceDict::Update on the main thread).
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class SpriteReference {
public:
    SpriteReference() = default;
    ~SpriteReference() { TryRelease(true); }
    SpriteReference(const SpriteReference&) = delete;
    SpriteReference& operator=(const SpriteReference&) = delete;

    void SetSprite(Zemble::Sprite* sprite);
    Zemble::Sprite* Sprite() const { return sprite_.get(); }
    bool IsRetained() const { return isRetained_; }

private:
    void TryRetain();
    void TryRelease(bool finalized);

    Zemble::Ref<Zemble::Sprite> sprite_;
    bool isRetained_ = false;
};

} // namespace Takrel
