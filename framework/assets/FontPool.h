#pragma once
// The pool of font assets: no queue, names as given, release delays in real time.
#include "framework/assets/AssetPool.h"
#include "framework/core/Singleton.h"
#include "platform/engine/assets/Font.h"

namespace Takrel {

using FontCache = AssetCache<Zemble::Font>;
using WaitLoadFont = WaitLoadPooled<Zemble::Font>;

class FontPool : public AssetPool<Zemble::Font>, public Singleton<FontPool> {
public:
    using Singleton<FontPool>::Instance;

    // `complete` runs exactly once, with the asset or null (the load error is logged).
    void Load(const AssetID& assetID, Complete complete) { LoadDirect(assetID, std::move(complete)); }
    // One more reference on the entry (made and loaded on first use); wait on the result.
    std::shared_ptr<WaitLoadFont> Load(const AssetID& assetID) { return InternalLoad(assetID, false); }
    // The per-frame step of these pools.
    void SweepCache() { Update(); }
};

} // namespace Takrel
