/*
 * Keeps at most one SpritePool reference at a time; setting the sprite already held changes
 * nothing.
 */
#include "framework/assets/SpriteReference.h"

#include "framework/assets/SpritePool.h"
#include "framework/assets/ReferenceDict.h"

namespace Takrel {

void SpriteReference::SetSprite(Zemble::Sprite* sprite) {
    if (sprite_.get() == sprite) return;
    if (sprite_.get()) TryRelease(false);
    // Also replaces a sprite the pool did not retain, which TryRelease leaves in place because
    // there is no reference to give back.
    sprite_ = sprite;
    TryRetain();
}

void SpriteReference::TryRetain() {
    if (sprite_.get() && !isRetained_) isRetained_ = SpritePool::Instance().Retain(sprite_.get());
}

void SpriteReference::TryRelease(bool finalized) {
    if (!isRetained_ || !sprite_.get()) return;
    isRetained_ = false;
    if (finalized) ReferenceDict::ReleaseSprite(sprite_.get());
    else SpritePool::Instance().Free(sprite_.get(), false);
    sprite_ = nullptr;
}

} // namespace Takrel
