#pragma once
// The pool of scriptableobject assets: no queue, names as given, release delays in real time.
#include "framework/assets/AssetPool.h"
#include "framework/core/Singleton.h"
#include "platform/engine/assets/ScriptableObject.h"

namespace Takrel {

using ScriptableCache = AssetCache<Zemble::ScriptableObject>;
using WaitLoadScriptable = WaitLoadPooled<Zemble::ScriptableObject>;

class ScriptablePool : public AssetPool<Zemble::ScriptableObject>, public Singleton<ScriptablePool> {
public:
    using Singleton<ScriptablePool>::Instance;

    // `complete` runs exactly once, with the asset or null (the load error is logged).
    void Load(const AssetID& assetID, Complete complete) { LoadDirect(assetID, std::move(complete)); }
    // One more reference on the entry (made and loaded on first use); wait on the result.
    std::shared_ptr<WaitLoadScriptable> Load(const AssetID& assetID) { return InternalLoad(assetID, false); }
    // The per-frame step of these pools.
    void SweepCache() { Update(); }
};

} // namespace Takrel
