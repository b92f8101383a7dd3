#pragma once
// Renderer: what draws an object: its materials (shared, or copies of its own made on first
// access of `materials`), a property block, world bounds from its local ones and the
// transform, the masks and switches culling and drawing read, and light-map placement.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/assets/DrawSelectionEpoch.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/MaterialPropertyBlock.h"
#include "platform/engine/render/ReflectionProbe.h"

namespace Zemble {



enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Behaviour {
    ZEMBLE_COMPONENT(Renderer, Behaviour)
public:
    // Serialised as "sharedMaterials"; code goes through SetSharedMaterials / materials().
    std::vector<Ref<Material>> sharedMaterials_;
    uint32_t renderingLayerMask = 1;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;
    int sortingLayerID = 0;
    bool forceRenderingOff = false;
    int lightmapIndex = -1;  // -1: not light-mapped
    Vector4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    const std::vector<Ref<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    Material* sharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0].get(); }
    void SetSharedMaterial(Material* material);
    // This renderer's own copies: each shared material is copied once, on first access, and
    // the copy replaces it in sharedMaterials (material(): the first slot only).
    const std::vector<Ref<Material>>& materials();
    Material* material() {
        if (!ownCopies_.empty() && ownCopies_[0] && !sharedMaterials_.empty()) return sharedMaterials_[0].get();
        return CopyFirstMaterial();
    }
    // Whether the material in a slot is one of this renderer's own copies.
    bool ownsMaterial(size_t slot) const { return slot < ownCopies_.size() && ownCopies_[slot] && slot < sharedMaterials_.size(); }

    bool HasPropertyBlock() const { return propertyBlock_.has_value(); }
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    // Copies the block into `out` (cleared when there is none).
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    const MaterialPropertyBlock* propertyBlock() const { return propertyBlock_ ? &*propertyBlock_ : nullptr; }

    // The mesh drawn (null: nothing to draw).
    virtual Mesh* drawnMesh() const { return nullptr; }
    // Bounds in the object's space (the mesh's, for mesh renderers).
    virtual Bounds localBounds() const { return localBounds_; }
    void SetLocalBounds(const Bounds& bounds);
    // The local bounds through the transform, as an axis-aligned box.
    Bounds bounds() const;
    // The transform's local-to-world matrix, kept until any transform moves or is re-linked
    // (a renderer is drawn by several passes a frame, each asking for it).
    const Matrix4x4& localToWorldMatrix() const;

    // The reflection probes whose boxes hold the centre of this renderer's bounds (at most
    // two): the highest importance first, then the nearest; the weights add up to 1 (one
    // probe, or two of different importance: the first takes all; two of equal importance
    // share by nearness). Falls back to probes that only touch the bounds.
    void GetClosestReflectionProbes(std::vector<ReflectionProbeBlendInfo>& result) const;
    // The same for bounds the caller has already (this renderer's world bounds).
    void GetClosestReflectionProbes(const Bounds& worldBounds, std::vector<ReflectionProbeBlendInfo>& result) const;

    // Seen by any camera in the last frame.
    bool isVisible() const { return isVisible_; }
    // Culling's marks: seen this frame; the frame's end turns them into isVisible and notifies.
    void MarkSeen() { seenThisFrame_ = true; }
    void FinishFrameVisibility(bool seen = false);
    // True the first time a camera asks in a frame (the about-to-be-rendered notice is once per camera and frame).
    bool ShouldNotifyWillRender(int cameraId, int frame);

    // A renderer made later at the same address is another renderer to what draw selection kept.
    ~Renderer() override { DrawSelectionEpoch::Advance(); }

protected:
    // The copies made by materials() are this renderer's and go with it.
    void OnDestroyObject() override;
    // Live renderers are the ones culling looks at.
    void EngineEnabled() override;
    void EngineDisabled(bool hierarchy) override;
    void EngineDestroyed() override;

private:
    friend class RendererRegistry;
    Material* CopyFirstMaterial();

    int registryIndex_ = -1;
    std::optional<MaterialPropertyBlock> propertyBlock_;
    std::vector<bool> ownCopies_;
    Bounds localBounds_;
    // localToWorldMatrix() as last worked out, of which transform and at which placement epoch.
    mutable Matrix4x4 worldMatrix_;
    mutable const Transform* worldMatrixOf_ = nullptr;
    mutable unsigned long long worldMatrixEpoch_ = 0;
    bool isVisible_ = false;
    bool seenThisFrame_ = false;
    int notifiedFrame_ = -1;
    std::vector<int> notifiedCameras_;
};

} // namespace Zemble
