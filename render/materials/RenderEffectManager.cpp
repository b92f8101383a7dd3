/*
 * Walks a manager's effects for one renderer wrapper, between start and end hooks that subclasses
 * supply. Static effects run before dynamic ones, and all share the same keyword set and property
 * block, so later effects build on what earlier ones left there.
 */
#include "render/materials/RenderEffectManager.h"

#include "render/materials/RenderEffect.h"

namespace Takrel {

// The node is kept because the destructor needs it to unregister.
RenderEffectManager::RenderEffectManager() : registerNode_(TakrelRenderer::RegisterEffectManager(this)) {}

RenderEffectManager::~RenderEffectManager() { TakrelRenderer::UnregisterEffectManager(registerNode_); }

void RenderEffectManager::SetupRenderer(TakrelRenderer* renderer, ShaderKeywords& keywords, Block& propertyBlock) {
    SetupRendererStart(renderer, keywords, propertyBlock);
    if (renderer->IsStatic()) {
        Zemble::Ref<TakrelRenderer> key(renderer);
        auto cached = staticCache.find(key);
        if (cached != staticCache.end()) {
            // The cache only narrows the candidates: each held effect is still asked whether it
            // applies now.
            for (const Zemble::Ref<RenderEffect>& held : cached->second) {
                RenderEffect* effect = held.get();
                if (effect && effect->IsTakeEffect(renderer)) SetupRendererEffect(renderer, effect, keywords, propertyBlock);
            }
        } else {
            cacheList.clear();
            for (RenderEffect* effect : staticEffects) {
                if (!effect->IsTakeEffect(renderer)) continue;
                cacheList.push_back(effect);
                SetupRendererEffect(renderer, effect, keywords, propertyBlock);
            }
            // An empty result is stored too, so a wrapper that no static effect matched skips the
            // full scan next time.
            staticCache.emplace(std::move(key), std::vector<Zemble::Ref<RenderEffect>>(cacheList.begin(), cacheList.end()));
        }
    } else {
        for (RenderEffect* effect : staticEffects)
            if (effect->IsTakeEffect(renderer)) SetupRendererEffect(renderer, effect, keywords, propertyBlock);
    }
    for (RenderEffect* effect : dynamicEffects)
        if (effect->IsTakeEffect(renderer)) SetupRendererEffect(renderer, effect, keywords, propertyBlock);
    SetupRendererEnd(renderer, keywords, propertyBlock);
}

} // namespace Takrel
