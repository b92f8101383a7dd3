/*
 * Puts a texture on the object's mesh renderer and, when autoToGronud is set, keeps the object on
 * the walkable ground. Enabling snaps it once, and Update snaps it again after it has moved away
 * from the last snapped position.
 */
#include "render/environment/scene/DecalTexture.h"

#include <limits>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/Physics.h"
#include "framework/core/GameLayers.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::DecalTexture, ZEMBLE_FIELD(mainTexture), ZEMBLE_FIELD(autoToGronud))

namespace Vesk::Rendering {

namespace {
constexpr const char* kMainTex = "_MainTex";
}

// The flag also remembers a failed lookup, so a renderer added later is not found.
Zemble::MeshRenderer* DecalTexture::Renderer() {
    if (!lookedUp_) {
        meshRenderer_ = GetComponent<Zemble::MeshRenderer>();
        lookedUp_ = true;
    }
    return meshRenderer_.get();
}

void DecalTexture::Start() {
    Zemble::MeshRenderer* renderer = Renderer();
    if (renderer && renderer->sharedMaterial()) renderer->material()->SetTexture(kMainTex, mainTexture.get());
}

void DecalTexture::SetMainTexture(Zemble::Texture* value) {
    if (value == mainTexture.get()) return;
    Zemble::MeshRenderer* renderer = Renderer();
    if (renderer && renderer->sharedMaterial()) renderer->material()->SetTexture(kMainTex, value);
    // Stored even without a renderer, so a texture set before Start is still applied there.
    mainTexture = value;
}

// A zero point stands for the object's own position. The ray starts 10000 units above the point,
// and the highest hit wins; no hit gives minus infinity, which SnapToGround takes as "keep the
// current height".
float DecalTexture::GetGroundHeight(int layerMask, Zemble::Vector3 point) {
    if (point == Zemble::Vector3::zero) point = transform()->position();
    ++castCount_;
    const Zemble::Ray ray(point + Zemble::Vector3(0, 10000.0f, 0), Zemble::Vector3::down);
    const int hits = Zemble::Physics::RaycastNonAlloc(ray, hitBuffer_, Zemble::Physics::kInfinity, layerMask);
    float highest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < hits && i < int(hitBuffer_.size()); ++i)
        if (hitBuffer_[size_t(i)].point.y > highest) highest = hitBuffer_[size_t(i)].point.y;
    return highest;
}

Zemble::Vector3 DecalTexture::SnapToGround() {
    const int mask = int(GameLayers::MaskOf(GameLayers::Walkable()));
    Zemble::Vector3 position = transform()->position();
    const float height = GetGroundHeight(mask, position);
    if (height > -std::numeric_limits<float>::infinity()) position.y = height;
    return position;
}

void DecalTexture::Snap() {
    const Zemble::Vector3 grounded = SnapToGround();
    transform()->SetPosition(grounded);
    lastGroundPosition_ = grounded;
}

void DecalTexture::OnEnable() {
    if (autoToGronud) Snap();
}

void DecalTexture::Update() {
    if (!autoToGronud) return;
    // The limit is a squared distance, so 0.01 means a move of more than 0.1 units.
    if ((transform()->position() - lastGroundPosition_).sqrMagnitude() > 0.01f) Snap();
}

} // namespace Vesk::Rendering
