/*
 * Keeps one blob shadow on the ground and registered with its batch. Update steps aside while
 * real-time shadows are drawn; otherwise CheckGround casts a ray, moves groundPos_ and tests the
 * quad against the camera. A change only raises Dirty, and the batch fetches the vertices through
 * UpdateShadowMesh in its late step. shadowID_ is the one record of the registration, so joining
 * and leaving go through the two private helpers. The hit and plane buffers are static and shared
 * by all shadows, so nothing in them may be relied on between calls.
 */
#include "actors/movement/SimpleShadow.h"

#include <algorithm>
#include <cmath>

#include "actors/movement/SimpleShadowMesh.h"
#include "framework/core/GeometryUtilityHelper.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "render/pipeline/driver/QualitySettingOverride.h"

// The material is stored as the field is read, before the shadow is enabled and registers.
ZEMBLE_REGISTER_COMPONENT(Takrel::SimpleShadow, ZEMBLE_FIELD_NAMED("shadowMaterial", shadowMaterial_), ZEMBLE_FIELD(shadowSize), ZEMBLE_FIELD(groundMask), ZEMBLE_FIELD(offset),
                          ZEMBLE_FIELD(scaleDistance), ZEMBLE_FIELD(staticEnvironment), ZEMBLE_FIELD(checkRealtimeShadow),
                          ZEMBLE_FIELD(relativeRenderer))

namespace Takrel {

using Zemble::Vector3;

void SimpleShadow::SetShadowMaterial(Zemble::Material* material) {
    if (material == shadowMaterial_.get()) return;
    // Leaving the old batch still works after this assignment, because shadowID_ remembers the
    // batch itself; the add then looks one up by the new material. A null material leaves the
    // shadow unregistered.
    shadowMaterial_ = material;
    RemoveFromShadowMesh();
    AddToShadowMesh();
}

void SimpleShadow::AddToShadowMesh() {
    if (shadowID_.IsValid()) {
        Zemble::Debug::LogAssertion("[SimpleShadow] already registered with a shadow mesh", this);
        return;
    }
    if (shadowMaterial_) shadowID_ = SimpleShadowManager::Instance().AddShadow(this);
}

void SimpleShadow::RemoveFromShadowMesh() {
    if (!shadowID_.IsValid()) {
        // Clears a half-filled ID too, such as one whose batch object is gone, so no stale list
        // node is kept.
        shadowID_.Reset();
        return;
    }
    SimpleShadowManager::Instance().RemoveShadow(shadowID_);
    shadowID_.Reset();
}

void SimpleShadow::OnEnable() {
    // Leaving first keeps AddToShadowMesh from meeting a valid ID, which it would report and
    // refuse.
    RemoveFromShadowMesh();
    AddToShadowMesh();
}

void SimpleShadow::OnDisable() { RemoveFromShadowMesh(); }

void SimpleShadow::Update() {
    Zemble::Camera* camera = Zemble::Camera::main();
    if (!camera || !camera->isActiveAndEnabled()) return;
    if (checkRealtimeShadow) {
        // The pipeline decides: it draws real-time shadows and, with a relative renderer, that
        // renderer into the shadow map.
        if (Vesk::Rendering::SRP::QualitySettingOverride::CastsRealtimeShadow(relativeRenderer.get())) {
            RemoveFromShadowMesh();
            return;
        }
        if (!shadowID_.IsValid()) AddToShadowMesh();
    }
    const Vector3 position = transform()->position();
    const Zemble::Quaternion rotation = transform()->rotation();
    // lastRotation_ starts as four zeros, which no real rotation equals, so the first comparison
    // fails and the ground is looked up.
    if (position == lastPosition_ && rotation == lastRotation_) {
        // A resting object still needs the check when the ground under it may move;
        // staticEnvironment saves that ray cast.
        if (!staticEnvironment) CheckGround(position, *camera);
        return;
    }
    Dirty = true;
    lastPosition_ = position;
    lastRotation_ = rotation;
    CheckGround(position, *camera);
}

void SimpleShadow::CheckGround(const Vector3& position, const Zemble::Camera& camera) {
    const Zemble::Ray ray(position + Vector3(0.0f, 10000.0f, 0.0f), Vector3::down);
    const int count = Zemble::Physics::RaycastNonAlloc(ray, hits_, Zemble::Physics::kInfinity, groundMask);
    if (count <= 0) {
        RemoveFromShadowMesh();
        return;
    }
    // Ground found again after a gap: the shadow takes its place in the batch once more.
    if (!shadowID_.IsValid()) AddToShadowMesh();
    // The hits are not taken to be sorted, so the highest of them, at most eight, is searched for.
    float highest = hits_[0].point.y;
    for (int i = 1; i < count; ++i) highest = std::max(highest, hits_[static_cast<size_t>(i)].point.y);
    const Vector3 ground(position.x, highest + offset, position.z);
    if (ground != groundPos_) {
        groundPos_ = ground;
        Dirty = true;
    }
    GeometryUtilityHelper::ExtractPlanes(planes_, &camera);
    const bool visible =
        Zemble::GeometryUtility::TestPlanesAABB(planes_, Zemble::Bounds(groundPos_, Vector3(shadowSize.x, 0.1f, shadowSize.y)));
    if (visible != Visible) {
        Visible = visible;
        Dirty = true;
    }
}

void SimpleShadow::UpdateShadowMesh(std::vector<Vector3>& vertices, std::vector<Zemble::Vector2>& uvs, int index) const {
    const Vector3 position = transform()->position();
    // The quad shrinks with height: 1 above groundPos_ at scaleDistance 1 gives k = 1 / (1 + 1) =
    // 0.5, so a 0.5 wide shadow is drawn 0.25 wide.
    const float k = std::min(1.0f, 1.0f / (std::fabs(position.y - groundPos_.y) * scaleDistance + 1.0f));
    const Vector3 r = transform()->right() * (shadowSize.x * k * 0.5f);
    const Vector3 f = transform()->forward() * (shadowSize.y * k * 0.5f);
    const size_t i = static_cast<size_t>(index) * 4;
    if (i + 3 >= vertices.size() || i + 3 >= uvs.size()) return;
    vertices[i] = groundPos_ - r + f;
    vertices[i + 1] = groundPos_ + r + f;
    vertices[i + 2] = groundPos_ - r - f;
    vertices[i + 3] = groundPos_ + r - f;
    uvs[i] = Zemble::Vector2(0, 0);
    uvs[i + 1] = Zemble::Vector2(1, 0);
    uvs[i + 2] = Zemble::Vector2(0, 1);
    uvs[i + 3] = Zemble::Vector2(1, 1);
}

} // namespace Takrel
