/*
 * Records an object's path as timestamped world positions. While enabled, a frame hook runs Step,
 * which drops expired points, may append a new one, and invalidates RendererRegistry if the list
 * changed. Disabling removes only the hook, so the points remain.
 */
#include "platform/engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/RendererRegistry.h"

ZEMBLE_REGISTER_COMPONENT(Zemble::TrailRenderer, ZEMBLE_FIELD(emitting), ZEMBLE_FIELD(time), ZEMBLE_FIELD(minVertexDistance),
                          ZEMBLE_FIELD(widthMultiplier), ZEMBLE_FIELD(autodestruct))

namespace Zemble {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return points_[static_cast<size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size());
    for (const Point& p : points_) out.push_back(p.position);
    return out;
}

void TrailRenderer::Clear() {
    points_.clear();
    RendererRegistry::Invalidate();
}

void TrailRenderer::Step() {
    float now = Time::time();
    size_t before = points_.size();
    // Expiry runs before adding, so a resting object whose whole trail has expired gets a fresh
    // point in the same step.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time; });
    bool changed = points_.size() != before;
    if (emitting) {
        Vector3 here = transform()->position();
        // Distances are compared squared, so a negative setting must become 0 first: -2 would
        // otherwise act like 2. At 0, a point is added on every emitting step.
        float minDistance = std::max(0.0f, minVertexDistance);
        if (points_.empty() || (here - points_.back().position).sqrMagnitude() >= minDistance * minDistance) {
            points_.push_back({here, now});
            changed = true;
        }
    }
    if (changed) RendererRegistry::Invalidate();
    // Requiring points at the start of the step spares a trail that has not drawn anything yet.
    if (autodestruct && points_.empty() && !emitting && before > 0) Object::Destroy(gameObject());
}

Bounds TrailRenderer::localBounds() const {
    if (points_.empty()) return Bounds();
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    // Starts from a real point, so the local origin is not enclosed by accident.
    Bounds b(toLocal.MultiplyPoint3x4(points_.front().position), Vector3::zero);
    for (const Point& p : points_) b.Encapsulate(toLocal.MultiplyPoint3x4(p.position));
    return b;
}

void TrailRenderer::OnEnable() {
    if (!hook_) hook_ = Engine::AddFrameHook(FramePhase::AfterLateUpdate, [this] { Step(); });
}

void TrailRenderer::OnDisable() {
    if (hook_) Engine::RemoveFrameHook(hook_);
    hook_ = 0;
}

} // namespace Zemble
