#pragma once
// The pool of object templates. Clones made through Instantiate keep their template loaded
// (ReferenceDict) until they are gone.
//
//   PrefabPool::Instance().Load(AssetID("actors/hero", "Hero"), [](Zemble::GameObject* t) { ... });
//   ... PrefabPool::Instance().Free(template);   // one Load, one Free
#include "framework/assets/AssetPool.h"
#include "framework/core/Singleton.h"
#include "platform/engine/core/GameObject.h"

namespace Takrel {

using PrefabCache = AssetCache<Zemble::GameObject>;
using WaitLoadPrefab = WaitLoadPooled<Zemble::GameObject>;

class PrefabPool : public AssetPool<Zemble::GameObject>, public Singleton<PrefabPool> {
public:
    using PrefabLoadItem = LoadItem;
    using Singleton<PrefabPool>::Instance;

    // `complete` runs exactly once, with the template or null; before Load returns when the
    // template was already loaded and the request was not queued.
    void Load(const AssetID& assetID, Complete complete, bool isSync = false) { LoadQueued(assetID, std::move(complete), isSync); }
    std::shared_ptr<WaitLoadPrefab> InternalLoad(const AssetID& assetID, bool isSync) { return AssetPool::InternalLoad(assetID, isSync); }
    bool Retain(Zemble::GameObject* prefab) { return RetainAsset(prefab); }
    void SetMaxLoadingCount(int value) { SetMaxLoadingCountImpl(value); }
    // Clones the template; the clone holds one reference on it while it exists.
    Zemble::GameObject* Instantiate(Zemble::GameObject* prefab);
};

} // namespace Takrel
