/*
 * Checks helpers for colours, frustum planes and meshes. Colour results are compared with values
 * worked out by hand, including NaN and infinite input. Plane extraction is held against the
 * engine's own CalculateFrustumPlanes, first from a matrix and then from a camera, and the
 * camera's planes are also used to cull boxes. The mesh test fills a source mesh part by part,
 * duplicates it and looks for each part in the copy.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "framework/core/ColorExtensions.h"
#include "framework/core/GeometryUtilityHelper.h"
#include "framework/core/MeshExtensions.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/math/GeometryUtility.h"

using namespace Takrel;
using Zemble::Color;

TEST(ColorExtensions, ClampLuminanceLerpAndAlpha) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN has to end up as 0 rather than pass through, while the infinities go to the nearer end
    // of the range: -inf to 0 and +inf to 1.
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
    // White gives 1 although its alpha is 0, so the channel weights add up to 1 and alpha plays no
    // part.
    EXPECT_FLOAT_EQ(ColorExtensions::Luminance(Color(1, 1, 1, 0)), 1.0f);

    // The factor 2 is clamped to 1, so red ends at 1 and green at 0.5 instead of 2 and 1. Alpha is
    // not blended: it stays at the first colour's 0.2.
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
    // The vector form changes the elements in place and returns a reference to the same vector,
    // not a copy.
    auto& same = ColorExtensions::SetAlpha(colors, 0.3f);
    EXPECT_EQ(&same, &colors);
    EXPECT_EQ(colors[0].a, 0.3f);
    EXPECT_EQ(colors[1].a, 0.3f);
}

TEST(GeometryUtilityHelper, PlanesMatchTheEngineInTheCallersArray) {
    Zemble::Matrix4x4 projection = Zemble::Matrix4x4::Perspective(60.0f, 1.5f, 0.3f, 100.0f);
    // The view matrix is the inverse of the camera's placement: it takes world points into camera
    // space.
    Zemble::Matrix4x4 view = Zemble::Matrix4x4::TRS(Zemble::Vector3(1, 2, 3), Zemble::Quaternion::Euler(10, 20, 0),
                                                    Zemble::Vector3::one)
                                 .inverse();
    // The projection stands on the left because a point is multiplied by the view first and by the
    // projection second.
    Zemble::Matrix4x4 worldToProjection = projection * view;
    std::array<Zemble::Plane, 6> planes;
    GeometryUtilityHelper::ExtractPlanes(planes, worldToProjection);
    auto expected = Zemble::GeometryUtility::CalculateFrustumPlanes(worldToProjection);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(planes[i].normal.Equals(expected[i].normal)) << i;
        // Distances are compared exactly, without a tolerance, so a helper that reorders its
        // floating-point arithmetic can fail here. The plane order has to match the engine's as
        // well.
        EXPECT_EQ(planes[i].distance, expected[i].distance) << i;
    }
}

TEST(GeometryUtilityHelper, CameraPlanesCullWhatTheCameraCannotSee) {
    Zemble::FrameStepper frames;
    auto* go = Zemble::GameObject::Create("Camera");
    // The camera sits at z = -10 and looks along +z. With the far distance of 100 set below, the
    // far plane lies at z = 90, so the box at z = 200 is out of range and the one at z = -20 is 10
    // units behind the camera.
    go->transform()->SetPosition(Zemble::Vector3(0, 0, -10));
    auto* camera = go->AddComponent<Zemble::Camera>();
    camera->farClipPlane = 100.0f;
    std::array<Zemble::Plane, 6> planes;
    GeometryUtilityHelper::ExtractPlanes(planes, camera);
    auto expected = Zemble::GeometryUtility::CalculateFrustumPlanes(camera->projectionMatrix() * camera->worldToCameraMatrix());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(planes[i].distance, expected[i].distance) << i;

    auto box = [](float x, float y, float z) { return Zemble::Bounds(Zemble::Vector3(x, y, z), Zemble::Vector3(1, 1, 1)); };
    EXPECT_TRUE(Zemble::GeometryUtility::TestPlanesAABB(planes, box(0, 0, 0)));       // ahead (+z)
    EXPECT_FALSE(Zemble::GeometryUtility::TestPlanesAABB(planes, box(0, 0, -20)));    // behind
    EXPECT_FALSE(Zemble::GeometryUtility::TestPlanesAABB(planes, box(0, 0, 200)));    // beyond the far plane
    EXPECT_FALSE(Zemble::GeometryUtility::TestPlanesAABB(planes, box(50, 0, 0)));     // off to the side

    // Starts as a copy of valid planes, so that a null camera can be seen to leave the first
    // plane's distance as it was.
    std::array<Zemble::Plane, 6> untouched = planes;
    GeometryUtilityHelper::ExtractPlanes(untouched, static_cast<const Zemble::Camera*>(nullptr));
    EXPECT_EQ(untouched[0].distance, planes[0].distance);
}

TEST(MeshExtensions, DuplicateCopiesEveryPartUnderACloneName) {
    Zemble::FrameStepper frames;
    auto* rock = Zemble::Object::Create<Zemble::Mesh>();
    rock->SetName("Rock");
    rock->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    rock->SetTriangles({0, 1, 2});
    rock->SetUVs(0, {{0, 0}, {1, 0}, {0, 1}});
    // Channel 3 is filled while channel 1 stays unset. The copy must therefore keep channels at
    // their own index and leave the unset one empty, not pack them together.
    rock->SetUVs(3, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
    rock->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    rock->SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
    rock->SetColors({Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)});
    // The triangle spans (0, 0, 0) to (1, 1, 0), so the size expected of the copy is (1, 1, 0).
    rock->RecalculateBounds();
    Zemble::BoneWeight weight;
    weight.weight0 = 1;
    weight.boneIndex0 = 2;
    rock->SetBoneWeights({weight, weight, weight});
    rock->SetBindposes({Zemble::Matrix4x4::Translate(Zemble::Vector3(1, 2, 3))});
    // The copy has to report two sub-meshes as well as the same triangle list, so the count must
    // be carried over too.
    rock->SetSubMeshCount(2);

    Zemble::Mesh* copy = MeshExtensions::Duplicate(rock);
    ASSERT_NE(copy, nullptr);
    // Returning the source itself would satisfy most of the checks below, so the copy has to be a
    // different object.
    ASSERT_NE(copy, rock);
    EXPECT_EQ(copy->name(), "Rock (Clone)");
    EXPECT_EQ(copy->vertices().size(), 3u);
    EXPECT_TRUE(copy->vertices()[1].Equals(Zemble::Vector3(1, 0, 0)));
    EXPECT_EQ(copy->triangles(), rock->triangles());
    EXPECT_EQ(copy->uv(0).size(), 3u);
    EXPECT_EQ(copy->uv(3)[2].x, 0.5f);
    EXPECT_TRUE(copy->uv(1).empty());
    EXPECT_EQ(copy->normals().size(), 3u);
    EXPECT_EQ(copy->tangents()[0].w, 1.0f);
    EXPECT_EQ(copy->colors()[2].b, 1.0f);
    EXPECT_TRUE(copy->bounds().size().Equals(Zemble::Vector3(1, 1, 0)));
    EXPECT_EQ(copy->boneWeights(), rock->boneWeights());
    EXPECT_EQ(copy->bindposes().size(), 1u);
    EXPECT_EQ(copy->subMeshCount(), 2);
    // A null source yields a null result instead of an error.
    EXPECT_EQ(MeshExtensions::Duplicate(nullptr), nullptr);
}
