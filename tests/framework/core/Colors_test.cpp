#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "framework/core/ColorExtensions.h"
#include "framework/core/GeometryUtilityHelper.h"
#include "platform/engine/GeometryUtility.h"

using namespace Takrel;
using Zemble::Color;

TEST(ColorExtensions, ClampLuminanceLerpAndAlpha) {
    const float inf = std::numeric_limits<float>::infinity();
    Color c = ColorExtensions::Clamp(Color(std::nanf(""), 2.0f, -inf, inf));
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
    c = ColorExtensions::Clamp(Color(0.25f, -0.5f, 0.75f, 1.5f));
    EXPECT_EQ(c.r, 0.25f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_EQ(c.a, 1.0f);

    EXPECT_FLOAT_EQ(ColorExtensions::Luminance(Color(0, 1, 0, 1)), 0.59f);
    EXPECT_FLOAT_EQ(ColorExtensions::Luminance(Color(1, 1, 1, 0)), 1.0f);

    Color lerp = ColorExtensions::LerpRGB(Color(0, 0, 0, 0.2f), Color(1, 0.5f, 1, 1), 2.0f);
    EXPECT_EQ(lerp.r, 1.0f);
    EXPECT_EQ(lerp.g, 0.5f);
    EXPECT_EQ(lerp.a, 0.2f);
    lerp = ColorExtensions::LerpRGB(Color(0, 0, 0, 0.2f), Color(1, 1, 1, 1), 0.25f);
    EXPECT_FLOAT_EQ(lerp.b, 0.25f);

    Color replaced = ColorExtensions::SetAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.5f);
    EXPECT_EQ(replaced.b, 0.3f);
    EXPECT_EQ(replaced.a, 0.5f);
    std::vector<Color> colors{Color(1, 0, 0, 1), Color(0, 1, 0, 0)};
    auto& same = ColorExtensions::SetAlpha(colors, 0.3f);
    EXPECT_EQ(&same, &colors);
    EXPECT_EQ(colors[0].a, 0.3f);
    EXPECT_EQ(colors[1].a, 0.3f);
}

TEST(GeometryUtilityHelper, PlanesMatchTheEngineInTheCallersArray) {
    Zemble::Matrix4x4 projection = Zemble::Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    Zemble::Matrix4x4 view = Zemble::Matrix4x4::TRS(Zemble::Vector3(1, 2, 3), Zemble::Quaternion::Euler(10, 20, 0),
                                                    Zemble::Vector3::one)
                                 .inverse();
    Zemble::Matrix4x4 worldToProjection = projection * view;
    std::array<Zemble::Plane, 6> planes;
    GeometryUtilityHelper::ExtractPlanes(planes, worldToProjection);
    auto expected = Zemble::GeometryUtility::CalculateFrustumPlanes(worldToProjection);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(planes[i].normal.Equals(expected[i].normal)) << i;
        EXPECT_EQ(planes[i].distance, expected[i].distance) << i;
    }
}
