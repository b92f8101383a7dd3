/*
 * Evaluates curves as weighted sums of their control points, three for a quadratic and four for a
 * cubic. The point weights add up to 1, so the curve starts at p0 and ends at the last point.
 */
#include "framework/core/BezierTool.h"

#include "platform/engine/math/Mathf.h"

namespace Takrel {

using Zemble::Vector3;

Vector3 BezierTool::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    t = Zemble::Mathf::Clamp01(t);
    float u = 1.0f - t;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25.
    return p0 * (u * u) + p1 * (2.0f * u * t) + p2 * (t * t);
}

Vector3 BezierTool::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    return (p1 - p0) * (2.0f * (1.0f - t)) + (p2 - p1) * (2.0f * t);
}

Vector3 BezierTool::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = Zemble::Mathf::Clamp01(t);
    float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

Vector3 BezierTool::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    t = Zemble::Mathf::Clamp01(t);
    float u = 1.0f - t;
    // Not normalised: t = 0 gives 3 * (p1 - p0), t = 1 gives 3 * (p3 - p2).
    return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
}

} // namespace Takrel
