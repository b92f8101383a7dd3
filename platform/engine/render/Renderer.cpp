/*
 * Holds what drawing needs from a renderer: material slots, property block, bounds, world matrix,
 * nearby reflection probes and visibility. Flags kept parallel to the material slots mark those
 * holding this renderer's own copies, which it destroys with itself. Changes to the slots advance
 * DrawSelectionEpoch, and new local bounds invalidate the registry, so that kept results are not
 * used stale. The cached world matrix feeds the world bounds, and those feed the probe choice.
 * Once a frame the visibility is settled and scripts hear of a change.
 */
#include "platform/engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/RendererRegistry.h"

namespace {
// The material list is read and copied straight into the field: as with SetSharedMaterials,
// what selection kept of the slots no longer stands.
Zemble::ComponentField SharedMaterialsField() {
    Zemble::ComponentField field = Zemble::MakeField<Zemble::Renderer>("sharedMaterials", &Zemble::Renderer::sharedMaterials_);
    // The generated reader is moved into the wrapper that replaces it, so the field still loads as
    // before, with the epoch advanced first.
    field.read = [read = std::move(field.read)](Zemble::Component& c, const nlohmann::json& j, const Zemble::SerializeContext& ctx) {
        Zemble::DrawSelectionEpoch::Advance();
        read(c, j, ctx);
    };
    field.copy = [copy = std::move(field.copy)](const Zemble::Component& from, Zemble::Component& to, const Zemble::CloneContext& ctx) {
        Zemble::DrawSelectionEpoch::Advance();
        copy(from, to, ctx);
    };
    return field;
}
} // namespace

ZEMBLE_REGISTER_COMPONENT(Zemble::Renderer, SharedMaterialsField(), ZEMBLE_FIELD(renderingLayerMask),
                          ZEMBLE_FIELD(shadowCastingMode), ZEMBLE_FIELD(receiveShadows), ZEMBLE_FIELD(sortingOrder),
                          ZEMBLE_FIELD(sortingLayerID), ZEMBLE_FIELD(forceRenderingOff), ZEMBLE_FIELD(lightmapIndex),
                          ZEMBLE_FIELD(lightmapScaleOffset))

namespace Zemble {

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    sharedMaterials_ = std::move(materials);
    // All slots count as shared from here on: OnDestroyObject leaves these materials alone, and
    // materials() will copy them before handing them out.
    ownCopies_.assign(sharedMaterials_.size(), false);
    DrawSelectionEpoch::Advance();
}

void Renderer::SetSharedMaterial(Material* material) {
    // An empty list gets a first slot to write to; in a longer list the other slots and their
    // flags stay as they are.
    if (sharedMaterials_.empty()) sharedMaterials_.resize(1);
    sharedMaterials_[0] = material;
    ownCopies_.resize(sharedMaterials_.size(), false);
    ownCopies_[0] = false;
    DrawSelectionEpoch::Advance();
}

// Gives each filled slot a copy of its own, so edits do not reach other users of the shared
// material. A repeated call returns the same copies and leaves the epoch alone.
const std::vector<Ref<Material>>& Renderer::materials() {
    // Loading or cloning writes the slots without the flags, so the lengths can differ; added
    // flags start as shared.
    ownCopies_.resize(sharedMaterials_.size(), false);
    for (size_t i = 0; i < sharedMaterials_.size(); ++i) {
        if (ownCopies_[i] || !sharedMaterials_[i]) continue;
        Material* copy = Material::Create(*sharedMaterials_[i]);
        copy->SetName(sharedMaterials_[i]->name() + " (Instance)");
        sharedMaterials_[i] = copy;
        ownCopies_[i] = true;
        DrawSelectionEpoch::Advance();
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
        DrawSelectionEpoch::Advance();
    }
    return sharedMaterials_[0].get();
}

void Renderer::OnDestroyObject() {
    Behaviour::OnDestroyObject();
    // Bounded by both lengths, as the flags may be shorter than the slots. Only own copies are
    // destroyed; shared materials belong to others.
    for (size_t i = 0; i < sharedMaterials_.size() && i < ownCopies_.size(); ++i)
        if (ownCopies_[i] && sharedMaterials_[i]) Object::Destroy(sharedMaterials_[i].get());
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
    // An empty block is stored as none, so a renderer has a block only when there is something in
    // it.
    if (block && !block->isEmpty()) propertyBlock_ = *block;
    else propertyBlock_.reset();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (propertyBlock_) out = *propertyBlock_;
    else out.Clear();
}

void Renderer::SetLocalBounds(const Bounds& bounds) {
    localBounds_ = bounds;
    RendererRegistry::Invalidate();
}

void Renderer::EngineEnabled() { RendererRegistry::Add(this); }
void Renderer::EngineDisabled(bool) { RendererRegistry::Remove(this); }
void Renderer::EngineDestroyed() { RendererRegistry::Remove(this); }

const Matrix4x4& Renderer::localToWorldMatrix() const {
    const Transform* t = transform();
    const unsigned long long epoch = Transform::PlacementEpoch();
    // Recomputed only when the transform or the placement epoch differs from the last call, so
    // repeated calls between placements cost two comparisons.
    if (worldMatrixOf_ != t || worldMatrixEpoch_ != epoch) {
        worldMatrix_ = t->localToWorldMatrix();
        worldMatrixOf_ = t;
        worldMatrixEpoch_ = epoch;
    }
    return worldMatrix_;
}

Bounds Renderer::bounds() const {
    Bounds local = localBounds();
    const Matrix4x4& m = localToWorldMatrix();
    Vector3 c = m.MultiplyPoint3x4(local.center);
    // The box's extents through the absolute linear part: the tight axis-aligned fit.
    Vector3 e = local.extents;
    // Without the absolute values a rotation could give negative or cancelled extents. A quarter
    // turn about z has m01 = -1 and m10 = 1, so extents (2, 1, 0) become (1, 2, 0).
    Vector3 extents(std::abs(m.m00) * e.x + std::abs(m.m01) * e.y + std::abs(m.m02) * e.z,
                    std::abs(m.m10) * e.x + std::abs(m.m11) * e.y + std::abs(m.m12) * e.z,
                    std::abs(m.m20) * e.x + std::abs(m.m21) * e.y + std::abs(m.m22) * e.z);
    Bounds world;
    world.center = c;
    world.extents = extents;
    return world;
}

void Renderer::GetClosestReflectionProbes(std::vector<ReflectionProbeBlendInfo>& result) const {
    GetClosestReflectionProbes(bounds(), result);
}

// Replaces the result with at most two probes whose weights sum to 1, or leaves it empty when no
// enabled probe's box meets the bounds.
void Renderer::GetClosestReflectionProbes(const Bounds& b, std::vector<ReflectionProbeBlendInfo>& result) const {
    result.clear();
    struct Candidate {
        ReflectionProbe* probe;
        bool holdsCentre;
        float distanceSqr;
    };
    std::vector<Candidate> candidates;
    for (ReflectionProbe* probe : ReflectionProbe::liveProbes()) {
        if (!probe->isActiveAndEnabled()) continue;
        Bounds box = probe->bounds();
        if (!box.Intersects(b)) continue;
        candidates.push_back({probe, box.Contains(b.center), (box.center - b.center).sqrMagnitude()});
    }
    // Holding the centre outranks importance, and importance outranks distance. The stable sort
    // keeps full ties in the order of the live list, so the choice does not flicker between them.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        if (x.holdsCentre != y.holdsCentre) return x.holdsCentre;
        if (x.probe->importance != y.probe->importance) return x.probe->importance > y.probe->importance;
        return x.distanceSqr < y.distanceSqr;
    });
    if (candidates.empty()) return;
    result.push_back({candidates[0].probe, 1.0f});
    // A second probe is blended in only when it ties with the first on both importance and holding
    // the centre; otherwise the first keeps weight 1.
    if (candidates.size() < 2 || candidates[1].probe->importance != candidates[0].probe->importance ||
        candidates[1].holdsCentre != candidates[0].holdsCentre)
        return;
    // Equal standing: the nearer takes the larger share.
    float d0 = std::sqrt(candidates[0].distanceSqr), d1 = std::sqrt(candidates[1].distanceSqr);
    float total = d0 + d1;
    // Each weight is the other probe's share of the distance: at distances 1 and 3 the nearer gets
    // 0.75 and the farther 0.25. Two probes centred exactly on the bounds would divide by zero, so
    // they get half each.
    float w0 = total > 0.0f ? d1 / total : 0.5f;
    result[0].weight = w0;
    result.push_back({candidates[1].probe, 1.0f - w0});
}

// Answers true once per camera and frame, and records the camera as it does so: cameras 7, 7, 9 in
// one frame give true, false, true.
bool Renderer::ShouldNotifyWillRender(int cameraId, int frame) {
    if (frame != notifiedFrame_) {
        notifiedFrame_ = frame;
        notifiedCameras_.clear();
    }
    if (std::find(notifiedCameras_.begin(), notifiedCameras_.end(), cameraId) != notifiedCameras_.end()) return false;
    notifiedCameras_.push_back(cameraId);
    return true;
}

void Renderer::FinishFrameVisibility(bool seenByCulling) {
    bool seen = seenByCulling || seenThisFrame_;
    // Cleared before the early return, or a mark from this frame would count in the next one too.
    seenThisFrame_ = false;
    if (seen == isVisible_) return;
    // Updated before the callbacks, so a script that asks for the visibility inside one gets the
    // new state.
    isVisible_ = seen;
    for (ScriptBehaviour* behaviour : gameObject()->GetComponents<ScriptBehaviour>()) {
        if (!behaviour->isActiveAndEnabled()) continue;
        if (seen) behaviour->OnBecameVisible();
        else behaviour->OnBecameInvisible();
    }
}

} // namespace Zemble
