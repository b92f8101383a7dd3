#pragma once
// The pool of sprites. Images given a sprite through SetImageSprite keep it loaded until they
// show another one or are gone (ReferenceDict).
#include "framework/assets/AssetPool.h"
#include "framework/core/Singleton.h"
#include "platform/ui/Image.h"
#include "platform/engine/assets/Sprite.h"

namespace Takrel {

using SpriteCache = AssetCache<Zemble::Sprite>;
using WaitLoadSprite = WaitLoadPooled<Zemble::Sprite>;

class SpritePool : public AssetPool<Zemble::Sprite>, public Singleton<SpritePool> {
public:
    using SpriteLoadItem = LoadItem;
    using Singleton<SpritePool>::Instance;

    void Load(const AssetID& assetID, Complete complete, bool isSync = false) { LoadQueued(assetID, std::move(complete), isSync); }
    std::shared_ptr<WaitLoadSprite> InternalLoad(const AssetID& assetID, bool isSync) { return AssetPool::InternalLoad(assetID, isSync); }
    bool Retain(Zemble::Sprite* sprite) { return RetainAsset(sprite); }
    void SetMaxLoadingCount(int value) { SetMaxLoadingCountImpl(value); }
    // Shows the sprite on the image and ties one reference to the image; nothing when either
    // is null.
    void SetImageSprite(Zemble::UI::Image* image, Zemble::Sprite* sprite);
    bool CheckCanLoadSprite(Zemble::GameObject* gameObject, const AssetID& assetID) const;
};

} // namespace Takrel
