/*
 * Chooses the materials an engine renderer draws with and ties the custom culling registration to
 * the component's life. An ApplyMaterials pass copies the keywords, lets the registered effect
 * managers work on the copy, then hands over the base materials or their cached variants, and last
 * the property block. The manager list is shared by all instances, while customCullNode_ tells
 * whether this one is registered for culling.
 */
#include "render/materials/TakrelRenderer.h"

#include "render/materials/RenderEffectManager.h"
#include "render/materials/RendererMaterialCache.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::TakrelRenderer,
                          ::Zemble::MakeAccessorField<Self>("materials", &Self::MaterialsField, &Self::SetMaterialsField),
                          ZEMBLE_FIELD(renderQueue))

namespace Takrel {

std::list<RenderEffectManager*>& TakrelRenderer::EffectManagers() {
    // Allocated once and never freed, so a manager that unregisters during static destruction
    // still finds the list.
    static auto& managers = *new std::list<RenderEffectManager*>();
    return managers;
}

TakrelRenderer::ManagerNode TakrelRenderer::RegisterEffectManager(RenderEffectManager* manager) {
    return EffectManagers().insert(EffectManagers().end(), manager);
}

void TakrelRenderer::UnregisterEffectManager(ManagerNode node) { EffectManagers().erase(node); }

Zemble::Renderer* TakrelRenderer::ZembleRenderer() {
    if (Zemble::Renderer* cached = cachedRenderer_.get()) return cached;
    cachedRenderer_ = GetComponent<Zemble::Renderer>();
    return cachedRenderer_.get();
}

Zemble::MaterialPropertyBlock* TakrelRenderer::PropertyBlock() {
    if (!propertyBlock_) propertyBlock_ = std::make_unique<Zemble::MaterialPropertyBlock>();
    return propertyBlock_.get();
}

void TakrelRenderer::SetCustomBounds(std::vector<Zemble::Bounds> boxes) {
    customBounds_ = std::move(boxes);
    // A second registration would overwrite the node needed to undo the first, so a registered
    // wrapper only reports the change.
    if (!customCullNode_) customCullNode_ = CullingManager::Instance().RegisterRenderer(this);
    else CullingManager::Instance().BoundsChanged();
}

void TakrelRenderer::ClearCustomBounds() {
    customBounds_.clear();
    if (customCullNode_) CullingManager::Instance().BoundsChanged();
    Unregister();
}

void TakrelRenderer::Unregister() {
    if (!customCullNode_) return;
    CullingManager::Instance().UnregisterRenderer(*customCullNode_);
    customCullNode_.reset();
}

void TakrelRenderer::Awake() { ApplyMaterials(); }

void TakrelRenderer::OnEnable() {
    // OnDisable drops the registration but keeps the boxes, so enabling restores it from them.
    if (!customBounds_.empty() && !customCullNode_) customCullNode_ = CullingManager::Instance().RegisterRenderer(this);
}

void TakrelRenderer::OnDisable() { Unregister(); }

void TakrelRenderer::OnDestroy() { Unregister(); }

void TakrelRenderer::ApplyMaterials() {
    if (!materials_) return;
    // Working on a copy keeps the managers' changes out of the serialised keywords, where they
    // would otherwise pass from one call to the next.
    ShaderKeywords working = keywords;
    auto& managers = EffectManagers();
    for (auto it = managers.begin(); it != managers.end();) {
        RenderEffectManager* manager = *it++;  // a manager may unregister itself in its call
        manager->SetupRenderer(this, working, propertyBlock_);
    }
    Zemble::Renderer* engine = ZembleRenderer();
    if (!engine) return;
    const MaterialArray& base = *materials_;
    if (renderQueue == -1 && working.IsEmpty()) {
        engine->SetSharedMaterials(base);
    } else {
        if (appliedMaterials_.size() != base.size()) appliedMaterials_.assign(base.size(), nullptr);
        auto& cache = RendererMaterialCache::Instance();
        for (size_t i = 0; i < base.size(); ++i) {
            Zemble::Material* b = base[i].get();
            // A null base entry stays null, so the later materials keep their slots.
            appliedMaterials_[i] = b ? cache.GetMaterial(b, renderQueue, working) : nullptr;
        }
        engine->SetSharedMaterials(appliedMaterials_);
    }
    if (propertyBlock_) engine->SetPropertyBlock(propertyBlock_.get());
}

} // namespace Takrel
