/*
 * Looks up a shared material variant by base instance id, queue and keywords, and builds one
 * through CreateMaterial on a miss. A null base gives null and leaves the cache untouched.
 */
#include "render/materials/RendererMaterialCache.h"

namespace Takrel {

Zemble::Material* RendererMaterialCache::GetMaterial(Zemble::Material* base, int renderQueue, const ShaderKeywords& keywords) {
    if (!base) return nullptr;
    CacheKey key{base->GetInstanceID(), renderQueue, keywords};
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        if (Zemble::Material* alive = it->second.get()) return alive;
        // The dead entry must go first: emplace does not replace an existing key, so the new
        // variant would otherwise not be stored.
        cache_.erase(it);
    }
    Zemble::Material* variant = CreateMaterial(base, renderQueue, keywords);
    cache_.emplace(key, Zemble::Ref<Zemble::Material>(variant));
    return variant;
}

Zemble::Material* RendererMaterialCache::CreateMaterial(Zemble::Material* base, int renderQueue, const ShaderKeywords& keywords) {
    Zemble::Material* variant = Zemble::Material::Create(*base);
    variant->SetHideFlags(Zemble::HideFlags::DontSave);
    if (renderQueue != -1) variant->SetRenderQueue(renderQueue);
    for (int index : keywords) {
        const std::string& name = ShaderKeywords::GetKeywordName(index);
        if (!name.empty()) variant->EnableKeyword(name);
    }
    return variant;
}

} // namespace Takrel
