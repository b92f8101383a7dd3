#pragma once
// Extension point through which effect components add keywords and property-block values per
// renderer wrapper. A manager registers with TakrelRenderer while it lives; its effects join
// its static or dynamic list. Static wrappers remember which static effects apply to them.
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "render/materials/ShaderKeywords.h"
#include "render/materials/TakrelRenderer.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/MaterialPropertyBlock.h"

namespace Takrel {

class RenderEffect;

class RenderEffectManager {
public:
    using EffectNode = std::list<RenderEffect*>::iterator;
    using Block = std::unique_ptr<Zemble::MaterialPropertyBlock>;

    RenderEffectManager();
    virtual ~RenderEffectManager();
    RenderEffectManager(const RenderEffectManager&) = delete;
    RenderEffectManager& operator=(const RenderEffectManager&) = delete;

    EffectNode AddStaticEffect(RenderEffect* effect) { return staticEffects.insert(staticEffects.end(), effect); }
    EffectNode AddDynamicEffect(RenderEffect* effect) { return dynamicEffects.insert(dynamicEffects.end(), effect); }
    void RemoveStaticEffect(EffectNode node) { staticEffects.erase(node); }
    void RemoveDynamicEffect(EffectNode node) { dynamicEffects.erase(node); }

    void SetupRenderer(TakrelRenderer* renderer, ShaderKeywords& keywords, Block& propertyBlock);

protected:
    virtual void SetupRendererStart(TakrelRenderer* renderer, ShaderKeywords& keywords, Block& propertyBlock) = 0;
    virtual void SetupRendererEffect(TakrelRenderer* renderer, RenderEffect* effect, ShaderKeywords& keywords,
                                     Block& propertyBlock) = 0;
    virtual void SetupRendererEnd(TakrelRenderer* renderer, ShaderKeywords& keywords, Block& propertyBlock) = 0;

    std::list<RenderEffect*> staticEffects;
    std::list<RenderEffect*> dynamicEffects;
    // Effects held weakly: one destroyed since is skipped.
    std::unordered_map<Zemble::Ref<TakrelRenderer>, std::vector<Zemble::Ref<RenderEffect>>> staticCache;
    std::vector<RenderEffect*> cacheList;

private:
    TakrelRenderer::ManagerNode registerNode_;
};

} // namespace Takrel
