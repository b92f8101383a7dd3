#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/MathTestUtil.h"
#include "platform/engine/math/GeometryUtility.h"

using namespace Zemble;

namespace {

// A camera's world-to-projection matrix: it looks along its +Z, while camera space looks down -Z.
Matrix4x4 ViewProjection(const Vector3& position, const Quaternion& rotation, float fov, float aspect, float zNear,
                         float zFar) {
    Matrix4x4 worldToCamera = Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::TRS(position, rotation, Vector3::one).inverse();
    return Matrix4x4::Perspective(fov, aspect, zNear, zFar) * worldToCamera;
}

void ExpectPlane(const Plane& p, float nx, float ny, float nz, float d) {
    EXPECT_VEC3_NEAR(p.normal, nx, ny, nz, 1e-5f);
    EXPECT_NEAR(p.distance, d, 1e-3f);
}

}  // namespace

TEST(GeometryUtility, FrustumPlanesOfACameraAtTheOrigin) {
    auto planes = GeometryUtility::CalculateFrustumPlanes(ViewProjection(Vector3::zero, Quaternion::identity, 90, 1, 1, 100));
    const float s = 0.70710678f;
    ExpectPlane(planes[GeometryUtility::Left], s, 0, s, 0);
    ExpectPlane(planes[GeometryUtility::Right], -s, 0, s, 0);
    ExpectPlane(planes[GeometryUtility::Bottom], 0, s, s, 0);
    ExpectPlane(planes[GeometryUtility::Top], 0, -s, s, 0);
    ExpectPlane(planes[GeometryUtility::Near], 0, 0, 1, -1);
    ExpectPlane(planes[GeometryUtility::Far], 0, 0, -1, 100);
}

TEST(GeometryUtility, FrustumPlanesOfAMovedAndTurnedCamera) {
    // At (5, 0, 0) looking along +X, aspect 2: the side planes open wider than the top and bottom.
    Plane planes[6];
    GeometryUtility::CalculateFrustumPlanes(ViewProjection(Vector3(5, 0, 0), Quaternion::Euler(0, 90, 0), 90, 2, 1, 100),
                                            planes);
    ExpectPlane(planes[GeometryUtility::Near], 1, 0, 0, -6);
    ExpectPlane(planes[GeometryUtility::Far], -1, 0, 0, 105);
    // Top and bottom planes: 45 degrees from the view direction.
    const float s = 0.70710678f;
    ExpectPlane(planes[GeometryUtility::Bottom], s, s, 0, -5 * s);
    ExpectPlane(planes[GeometryUtility::Top], s, -s, 0, -5 * s);
    // Left and right open atan(2) to each side; the camera's right is world -Z.
    const float c = 1.0f / std::sqrt(5.0f), n = 2.0f / std::sqrt(5.0f);
    ExpectPlane(planes[GeometryUtility::Left], n, 0, -c, -5 * n);
    ExpectPlane(planes[GeometryUtility::Right], n, 0, c, -5 * n);
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint(Vector3(50, 0, 0)), 0.0f);
}

TEST(GeometryUtility, BoxesAgainstTheFrustum) {
    auto planes = GeometryUtility::CalculateFrustumPlanes(ViewProjection(Vector3::zero, Quaternion::identity, 90, 1, 1, 100));
    const struct {
        Vector3 center, size;
        bool visible;
    } cases[] = {
        {{0, 0, 50}, {1, 1, 1}, true},
        {{0, 0, -5}, {1, 1, 1}, false},       // behind
        {{0, 0, 0.5f}, {0.2f, 0.2f, 0.2f}, false},  // before the near plane
        {{0, 0, 1}, {0.5f, 0.5f, 0.5f}, true},  // straddles the near plane
        {{60, 0, 50}, {1, 1, 1}, false},      // right of the frustum
        {{50.4f, 0, 50}, {1, 1, 1}, true},    // straddles the right plane
        {{0, -60, 50}, {1, 1, 1}, false},     // below
        {{0, 0, 150}, {1, 1, 1}, false},      // beyond far
        {{0, 0, 0}, {500, 500, 500}, true},   // encloses the frustum
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, Bounds(c.center, c.size)), c.visible) << c.center.ToString();
}

TEST(GeometryUtility, BatchTestAgreesWithTheOneBoxTest) {
    auto frustum = GeometryUtility::CalculateFrustumPlanes(
        ViewProjection(Vector3(3, 2, -20), Quaternion::Euler(15, -30, 5), 60, 1.7f, 0.3f, 80));
    // Seven planes exercise the path for more planes than a frustum has.
    Plane planes[7];
    std::copy(frustum.begin(), frustum.end(), planes);
    planes[6] = Plane(Vector3(0, 1, 0), 1.0f);

    std::vector<Bounds> boxes;
    for (int i = 0; i < 203; ++i) {  // not a multiple of the batch width
        float f = static_cast<float>(i);
        boxes.emplace_back(Vector3(std::sin(f) * 60, std::cos(f * 1.3f) * 30, std::sin(f * 0.7f) * 60 + 20),
                           Vector3(1 + i % 5, 1 + i % 3, 0.5f + i % 7));
    }
    for (std::size_t planeCount = 0; planeCount <= 7; ++planeCount) {
        std::vector<std::uint8_t> visible(boxes.size(), 7);
        std::size_t count = GeometryUtility::TestPlanesAABB(planes, planeCount, boxes.data(), boxes.size(), visible.data());
        std::size_t expectedCount = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            bool expected = GeometryUtility::TestPlanesAABB(planes, planeCount, boxes[i]);
            expectedCount += expected;
            ASSERT_EQ(visible[i], expected ? 1 : 0) << "box " << i << " with " << planeCount << " planes";
        }
        EXPECT_EQ(count, expectedCount) << planeCount;
        if (planeCount == 6) {
            EXPECT_GT(count, 0u);
            EXPECT_LT(count, boxes.size());
        }
    }
}
