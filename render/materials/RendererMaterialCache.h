#pragma once
// Material variants shared across renderers: one per (base material, render queue, keyword
// set). The cache holds the variants weakly; a destroyed one is made anew when its key is
// asked for again. Main thread only.
#include <cstdint>
#include <unordered_map>

#include "render/materials/ShaderKeywords.h"
#include "framework/core/Singleton.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"

namespace Takrel {

class RendererMaterialCache : public Singleton<RendererMaterialCache> {
public:
    struct CacheKey {
        int MaterialID = 0;
        int RenderQueue = -1;
        ShaderKeywords Keywords;
    };
    struct CacheKeyComparer {
        bool operator()(const CacheKey& a, const CacheKey& b) const {
            return a.MaterialID == b.MaterialID && a.RenderQueue == b.RenderQueue && a.Keywords == b.Keywords;
        }
        // ((id * 397) ^ queue) * 397 ^ keywords, wrapping in 32 bits.
        std::size_t operator()(const CacheKey& k) const { return Hash(k); }
        static uint32_t Hash(const CacheKey& k) {
            uint32_t h = static_cast<uint32_t>(k.MaterialID) * 397u;
            h ^= static_cast<uint32_t>(k.RenderQueue);
            h *= 397u;
            return h ^ k.Keywords.value();
        }
    };

    // The live variant for the key, made when missing or destroyed.
    Zemble::Material* GetMaterial(Zemble::Material* base, int renderQueue, const ShaderKeywords& keywords);
    // A new variant: a copy of base, not saved (hide flags 52), with the queue unless -1 and
    // each named keyword of the set switched on (indices without a name are skipped).
    static Zemble::Material* CreateMaterial(Zemble::Material* base, int renderQueue, const ShaderKeywords& keywords);

    std::size_t size() const { return cache_.size(); }
    void Clear() { cache_.clear(); }

private:
    std::unordered_map<CacheKey, Zemble::Ref<Zemble::Material>, CacheKeyComparer, CacheKeyComparer> cache_;
};

} // namespace Takrel
