#pragma once
// The pool of textures (any texture type). Eviction also frees the texture's memory.
#include "framework/assets/AssetPool.h"
#include "framework/core/Singleton.h"
#include "platform/engine/assets/Texture.h"

namespace Takrel {

using TextureCache = AssetCache<Zemble::Texture>;
using WaitLoadTexture = WaitLoadPooled<Zemble::Texture>;

class TexturePool : public AssetPool<Zemble::Texture>, public Singleton<TexturePool> {
public:
    using TextureLoadItem = LoadItem;
    using Singleton<TexturePool>::Instance;

    // A pool of its own (the scripts' New); the shared one is Instance().
    static std::shared_ptr<TexturePool> New() { return std::make_shared<TexturePool>(); }

    void Load(const AssetID& assetID, Complete complete, bool isSync = false) { LoadQueued(assetID, std::move(complete), isSync); }
    std::shared_ptr<WaitLoadTexture> InternalLoad(const AssetID& assetID, bool isSync) { return AssetPool::InternalLoad(assetID, isSync); }
    void SetMaxLoadingCount(int value) { SetMaxLoadingCountImpl(value); }
};

} // namespace Takrel
