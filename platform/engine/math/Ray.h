#pragma once
// A half-line: origin and unit direction (the direction is normalised on construction).
#include <string>

#include "platform/engine/math/Vector3.h"

namespace Zemble {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}

    void SetDirection(const Vector3& d) { direction = d.normalized(); }
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    std::string ToString(int decimals = 2) const {
        return "Origin: " + origin.ToString(decimals) + ", Dir: " + direction.ToString(decimals);
    }
};

} // namespace Zemble
