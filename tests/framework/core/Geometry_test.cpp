/*
 * Checks Bezier points and derivatives, the alpha test for texture formats and the centre of a
 * rectangle's world corners. The curve tests compare against the polynomial written out by hand
 * from four shared control points. The alpha tests go once by numeric code and once by real
 * textures. The rectangle test passes a small stand-alone struct, so the extension needs no more
 * from its argument than GetWorldCorners.
 */
#include <gtest/gtest.h>

#include "framework/core/BezierTool.h"
#include "framework/core/RectTransformExtensions.h"
#include "framework/core/Texture2DExtensions.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/assets/Texture2D.h"

using namespace Takrel;
using Zemble::Vector3;

namespace {
// The tolerance of 1e-5 is absolute and applies to each component, which suits the small
// coordinates used here.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}
// The two end points differ, so a parameter clamped to the wrong end gives a visibly wrong point.
const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 1), p3(4, 0, 2);
} // namespace

TEST(BezierTool, PointsClampAndTheQuadraticDerivativeExtrapolates) {
    ExpectNear(BezierTool::GetPoint(p0, p1, p2, p3, -1.0f), p0);
    ExpectNear(BezierTool::GetPoint(p0, p1, p2, p3, 2.0f), p3);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, which gives (2, 1.5, 0.625).
    ExpectNear(BezierTool::GetPoint(p0, p1, p2, p3, 0.5f), (p0 + p1 * 3.0f + p2 * 3.0f + p3) * 0.125f);
    ExpectNear(BezierTool::GetPoint(p0, p1, p2, -5.0f), p0);
    ExpectNear(BezierTool::GetPoint(p0, p1, p2, 7.0f), p2);
    // The quadratic weights at t = 0.5 are 1/4, 1/2 and 1/4, which gives (1.25, 1.5, 0.25).
    ExpectNear(BezierTool::GetPoint(p0, p1, p2, 0.5f), p0 * 0.25f + p1 * 0.5f + p2 * 0.25f);

    // Quadratic: 2u(p1-p0) + 2t(p2-p1), unclamped: t=2 gives -2(p1-p0) + 4(p2-p1).
    ExpectNear(BezierTool::GetFirstDerivative(p0, p1, p2, 2.0f), (p1 - p0) * -2.0f + (p2 - p1) * 4.0f);
    ExpectNear(BezierTool::GetFirstDerivative(p0, p1, p2, 0.0f), (p1 - p0) * 2.0f);
    // Cubic: clamped, so t=2 is the end tangent 3(p3-p2) and t=-1 the start tangent 3(p1-p0).
    ExpectNear(BezierTool::GetFirstDerivative(p0, p1, p2, p3, 2.0f), (p3 - p2) * 3.0f);
    ExpectNear(BezierTool::GetFirstDerivative(p0, p1, p2, p3, -1.0f), (p1 - p0) * 3.0f);
}

TEST(Texture2DExtensions, HasAlphaFormatCodes) {
    const int alpha[] = {1, 2, 4, 5, 12, 13, 14, 17, 20, 24, 25, 29, 31, 33, 46, 47, 48, 49, 50, 51, 52, 53};
    // The sweep starts below zero and runs past 53, the last listed code, so numbers outside the
    // list must report no alpha.
    for (int code = -2; code < 80; ++code) {
        bool expected = std::find(std::begin(alpha), std::end(alpha), code) != std::end(alpha);
        EXPECT_EQ(Texture2DExtensions::HasAlpha(code), expected) << code;
    }
}

TEST(Texture2DExtensions, HasAlphaOfTextures) {
    Zemble::FrameStepper frames;
    auto* rgba = Zemble::Object::Create<Zemble::Texture2D>(2, 2, Zemble::TextureFormat::RGBA32);
    auto* rgb = Zemble::Object::Create<Zemble::Texture2D>(2, 2, Zemble::TextureFormat::RGB24);
    auto* alpha = Zemble::Object::Create<Zemble::Texture2D>(2, 2, Zemble::TextureFormat::Alpha8);
    EXPECT_TRUE(Texture2DExtensions::HasAlpha(rgba));
    EXPECT_FALSE(Texture2DExtensions::HasAlpha(rgb));
    EXPECT_TRUE(Texture2DExtensions::HasAlpha(alpha));
    // A null texture counts as having no alpha and is not an error.
    EXPECT_FALSE(Texture2DExtensions::HasAlpha(static_cast<const Zemble::Texture2D*>(nullptr)));
}

namespace {
// A rectangle in the x-y plane at a depth, as a UI rectangle transform reports its corners.
struct FlatRect {
    float left, bottom, right, top, depth;
    // Mutable, so that the const GetWorldCorners can still count its calls.
    mutable int calls = 0;
    // Fills four entries, so the caller's array needs room for four. The corners run around the
    // rectangle from the bottom left, which puts opposite corners two entries apart, such as 0 and
    // 2.
    void GetWorldCorners(Zemble::Vector3* corners) const {
        ++calls;
        corners[0] = Zemble::Vector3(left, bottom, depth);
        corners[1] = Zemble::Vector3(left, top, depth);
        corners[2] = Zemble::Vector3(right, top, depth);
        corners[3] = Zemble::Vector3(right, bottom, depth);
    }
};
} // namespace

TEST(RectTransformExtensions, CentreOfOppositeWorldCorners) {
    FlatRect rect{-2, 1, 6, 5, 3};
    // Halfway between (-2, 1, 3) and (6, 5, 3) is (2, 3, 3).
    EXPECT_TRUE(Takrel::RectTransformExtensions::GetWorldCenter(rect).Equals(Vector3(2, 3, 3)));
    EXPECT_EQ(Takrel::RectTransformExtensions::GetWorldCenterX(rect), 2.0f);
    EXPECT_EQ(Takrel::RectTransformExtensions::GetWorldCenterY(rect), 3.0f);
    EXPECT_EQ(Takrel::RectTransformExtensions::GetWorldCenterZ(rect), 3.0f);
    EXPECT_EQ(rect.calls, 4);  // the corners are read anew each call
}
