#pragma once
// The pool of material assets: no queue, names as given, release delays in real time.
#include "framework/assets/AssetPool.h"
#include "framework/core/Singleton.h"
#include "platform/engine/assets/Material.h"

namespace Takrel {

using MaterialCache = AssetCache<Zemble::Material>;
using WaitLoadMaterial = WaitLoadPooled<Zemble::Material>;

class MaterialPool : public AssetPool<Zemble::Material>, public Singleton<MaterialPool> {
public:
    using Singleton<MaterialPool>::Instance;

    // `complete` runs exactly once, with the asset or null (the load error is logged).
    void Load(const AssetID& assetID, Complete complete) { LoadDirect(assetID, std::move(complete)); }
    // One more reference on the entry (made and loaded on first use); wait on the result.
    std::shared_ptr<WaitLoadMaterial> Load(const AssetID& assetID) { return InternalLoad(assetID, false); }
    // The per-frame step of these pools.
    void SweepCache() { Update(); }
};

} // namespace Takrel
