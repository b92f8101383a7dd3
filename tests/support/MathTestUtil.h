/*
 * Compares vectors and quaternions within a tolerance and gives gtest results whose failure text
 * shows the values.
 */
#pragma once
// Tolerant comparisons for the maths tests.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/base/Errors.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

inline ::testing::AssertionResult Vec3Near(const Zemble::Vector3& v, float x, float y, float z, float tolerance) {
    // The bound is inclusive and applies to each axis by itself. A NaN component fails, since
    // comparisons with NaN are false.
    if (std::fabs(v.x - x) <= tolerance && std::fabs(v.y - y) <= tolerance && std::fabs(v.z - z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << v.ToString(6) << " is not within " << tolerance << " of (" << x << ", "
                                         << y << ", " << z << ")";
}
#define EXPECT_VEC3_NEAR(actual, x, y, z, tolerance) EXPECT_TRUE(Vec3Near((actual), (x), (y), (z), (tolerance)))

// Same rotation, whichever sign the quaternion has.
inline ::testing::AssertionResult SameRotation(const Zemble::Quaternion& a, const Zemble::Quaternion& b,
                                               float tolerance = 1e-5f) {
    float dot = Zemble::Quaternion::Dot(a, b);
    // For unit quaternions q and -q the dot is -1, so its absolute value is compared. The default
    // 1e-5 admits about half a degree of difference.
    if (1.0f - std::fabs(dot) < tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " vs " << b.ToString() << " (dot " << dot << ")";
}
