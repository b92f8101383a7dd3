#pragma once
// Sits beside an engine renderer and chooses its materials each time a camera is about to
// draw it: the base materials as they are, or, with a render-queue override or keywords
// (its own and those the effect managers add), the shared variant of each from
// RendererMaterialCache. It also carries an optional property block and optional custom
// culling boxes, with which it registers at the CullingManager. Main thread only.
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "render/materials/CullingManager.h"
#include "render/materials/ShaderKeywords.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/Renderer.h"

namespace Takrel {

class RenderEffect;
class RenderEffectManager;

class TakrelRenderer : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(TakrelRenderer, Zemble::ScriptBehaviour)
public:
    using MaterialArray = std::vector<Zemble::Ref<Zemble::Material>>;
    using ManagerNode = std::list<RenderEffectManager*>::iterator;

    // Boxes can be set on a wrapper that never woke (and so never hears OnDestroy).
    ~TakrelRenderer() override { Unregister(); }

    // The base materials; nothing is applied while they are unset (null).
    const std::optional<MaterialArray>& Materials() const { return materials_; }
    void SetMaterials(std::optional<MaterialArray> materials) { materials_ = std::move(materials); }
    int RenderQueue() const { return renderQueue; }
    void SetRenderQueue(int queue) { renderQueue = queue; }
    bool IsStatic() const { return isStatic; }
    void SetIsStatic(bool value) { isStatic = value; }
    const std::vector<Zemble::Bounds>& CustomBounds() const { return customBounds_; }
    // The engine renderer of this object, looked up again while the cached one is gone.
    Zemble::Renderer* ZembleRenderer();
    // Made empty on first read.
    Zemble::MaterialPropertyBlock* PropertyBlock();
    // Forgets the block (the engine renderer keeps the one it was last given).
    void ClearPropertyBlock() { propertyBlock_.reset(); }
    void SetKeyword(int index) { keywords.SetKeyword(index); }
    void UnsetKeyword(int index) { keywords.UnsetKeyword(index); }
    const ShaderKeywords& Keywords() const { return keywords; }
    // Stores the boxes and registers with the culling manager unless registered already.
    void SetCustomBounds(std::vector<Zemble::Bounds> boxes);
    // Clears the boxes and unregisters when registered.
    void ClearCustomBounds();
    bool IsCullingRegistered() const { return customCullNode_.has_value(); }
    std::vector<RenderEffect*> FindAllEffect() const { return {}; }
    void SetDefaultMaterial() {}
    void AddDefaultMaterial() {}

    // Chooses and hands the materials to the engine renderer (done when made and before each
    // camera draws the object).
    void ApplyMaterials();

    static ManagerNode RegisterEffectManager(RenderEffectManager* manager);
    static void UnregisterEffectManager(ManagerNode node);
    static const std::list<RenderEffectManager*>& effectManagers() { return EffectManagers(); }

    // Serialised.
    int renderQueue = -1;
    bool isStatic = false;
    ShaderKeywords keywords;

    // The serialised form of the base materials (an empty list when unset).
    MaterialArray MaterialsField() const { return materials_.value_or(MaterialArray{}); }
    void SetMaterialsField(MaterialArray materials) { materials_ = std::move(materials); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnWillRenderObject() override { ApplyMaterials(); }

private:
    static std::list<RenderEffectManager*>& EffectManagers();
    void Unregister();

    std::optional<MaterialArray> materials_;
    std::vector<Zemble::Bounds> customBounds_;
    std::optional<CullingManager::Node> customCullNode_;
    std::unique_ptr<Zemble::MaterialPropertyBlock> propertyBlock_;
    MaterialArray appliedMaterials_;
    Zemble::Ref<Zemble::Renderer> cachedRenderer_;
};

} // namespace Takrel
