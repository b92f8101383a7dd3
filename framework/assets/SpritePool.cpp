/*
 * Shows a sprite on an image, then ties a pool reference to that image; the load check accepts
 * every request.
 */
#include "framework/assets/SpritePool.h"

#include "framework/assets/ReferenceDict.h"

namespace Takrel {

void SpritePool::SetImageSprite(Zemble::UI::Image* image, Zemble::Sprite* sprite) {
    if (!image || !sprite) return;
    image->SetSprite(sprite);
    ReferenceDict::AddSpriteReference(image, sprite);
}

bool SpritePool::CheckCanLoadSprite(Zemble::GameObject*, const AssetID&) const { return true; }

} // namespace Takrel
