#pragma once
// Points and first derivatives of quadratic and cubic Bézier curves.
#include "platform/engine/math/Vector3.h"

namespace Takrel {

class BezierTool {
public:
    // t is clamped to 0..1.
    static Zemble::Vector3 GetPoint(const Zemble::Vector3& p0, const Zemble::Vector3& p1, const Zemble::Vector3& p2, float t);
    // t is used as given: outside 0..1 the tangent is extrapolated.
    static Zemble::Vector3 GetFirstDerivative(const Zemble::Vector3& p0, const Zemble::Vector3& p1, const Zemble::Vector3& p2,
                                              float t);
    // t is clamped to 0..1.
    static Zemble::Vector3 GetPoint(const Zemble::Vector3& p0, const Zemble::Vector3& p1, const Zemble::Vector3& p2,
                                    const Zemble::Vector3& p3, float t);
    // t is clamped to 0..1.
    static Zemble::Vector3 GetFirstDerivative(const Zemble::Vector3& p0, const Zemble::Vector3& p1, const Zemble::Vector3& p2,
                                              const Zemble::Vector3& p3, float t);
};

} // namespace Takrel
