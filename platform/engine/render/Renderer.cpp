#include "platform/engine/render/Renderer.h"

#include <algorithm>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::Renderer, ZEMBLE_FIELD_NAMED("sharedMaterials", sharedMaterials_), ZEMBLE_FIELD(renderingLayerMask),
                          ZEMBLE_FIELD(shadowCastingMode), ZEMBLE_FIELD(receiveShadows), ZEMBLE_FIELD(sortingOrder),
                          ZEMBLE_FIELD(sortingLayerID), ZEMBLE_FIELD(forceRenderingOff), ZEMBLE_FIELD(lightmapIndex),
                          ZEMBLE_FIELD(lightmapScaleOffset))

namespace Zemble {

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    sharedMaterials_ = std::move(materials);
    ownCopies_.assign(sharedMaterials_.size(), false);
}

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials_.empty()) sharedMaterials_.resize(1);
    sharedMaterials_[0] = material;
    ownCopies_.resize(sharedMaterials_.size(), false);
    ownCopies_[0] = false;
}

const std::vector<Ref<Material>>& Renderer::materials() {
    ownCopies_.resize(sharedMaterials_.size(), false);
    for (size_t i = 0; i < sharedMaterials_.size(); ++i) {
        if (ownCopies_[i] || !sharedMaterials_[i]) continue;
        Material* copy = Material::Create(*sharedMaterials_[i]);
        copy->SetName(sharedMaterials_[i]->name() + " (Instance)");
        sharedMaterials_[i] = copy;
        ownCopies_[i] = true;
    }
    return sharedMaterials_;
}

Material* Renderer::CopyFirstMaterial() {
    // Only the first slot: the other materials stay shared until materials() is asked for.
    if (sharedMaterials_.empty()) return nullptr;
    ownCopies_.resize(sharedMaterials_.size(), false);
    if (!ownCopies_[0] && sharedMaterials_[0]) {
        Material* copy = Material::Create(*sharedMaterials_[0]);
        copy->SetName(sharedMaterials_[0]->name() + " (Instance)");
        sharedMaterials_[0] = copy;
        ownCopies_[0] = true;
    }
    return sharedMaterials_[0].get();
}

void Renderer::OnDestroyObject() {
    Behaviour::OnDestroyObject();
    for (size_t i = 0; i < sharedMaterials_.size() && i < ownCopies_.size(); ++i)
        if (ownCopies_[i] && sharedMaterials_[i]) Object::Destroy(sharedMaterials_[i].get());
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
    if (block && !block->isEmpty()) propertyBlock_ = *block;
    else propertyBlock_.reset();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (propertyBlock_) out = *propertyBlock_;
    else out.Clear();
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    Matrix4x4 m = transform()->localToWorldMatrix();
    Vector3 c = m.MultiplyPoint3x4(local.center);
    // The box's extents through the absolute linear part: the tight axis-aligned fit.
    Vector3 e = local.extents;
    Vector3 extents(std::abs(m.m00) * e.x + std::abs(m.m01) * e.y + std::abs(m.m02) * e.z,
                    std::abs(m.m10) * e.x + std::abs(m.m11) * e.y + std::abs(m.m12) * e.z,
                    std::abs(m.m20) * e.x + std::abs(m.m21) * e.y + std::abs(m.m22) * e.z);
    Bounds world;
    world.center = c;
    world.extents = extents;
    return world;
}

bool Renderer::ShouldNotifyWillRender(int cameraId, int frame) {
    if (frame != notifiedFrame_) {
        notifiedFrame_ = frame;
        notifiedCameras_.clear();
    }
    if (std::find(notifiedCameras_.begin(), notifiedCameras_.end(), cameraId) != notifiedCameras_.end()) return false;
    notifiedCameras_.push_back(cameraId);
    return true;
}

void Renderer::FinishFrameVisibility() {
    bool seen = seenThisFrame_;
    seenThisFrame_ = false;
    if (seen == isVisible_) return;
    isVisible_ = seen;
    for (ScriptBehaviour* behaviour : gameObject()->GetComponents<ScriptBehaviour>()) {
        if (!behaviour->isActiveAndEnabled()) continue;
        if (seen) behaviour->OnBecameVisible();
        else behaviour->OnBecameInvisible();
    }
}

} // namespace Zemble
