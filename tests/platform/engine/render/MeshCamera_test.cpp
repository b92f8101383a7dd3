/*
 * Checks that a mesh refuses bad index and coordinate data without losing what it holds, and that
 * a camera's matrices follow its transform, its projection settings and a projection set by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/render/Camera.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/assets/Mesh.h"

using namespace Zemble;

TEST(Mesh, TrianglesMustNameExistingVerticesInThrees) {
    FrameStepper frames;
    auto* mesh = Object::Create<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    Debug::SetConsoleEnabled(false);
    int errors = 0;
    // Counts errors only; the four bad calls are an index past the end, an incomplete triangle, a
    // negative index and a single UV for three vertices.
    int handle = Debug::AddListener([&](LogType type, const std::string&, const std::string&) { errors += type == LogType::Error; });
    mesh->SetTriangles({0, 1, 3});
    mesh->SetTriangles({0, 1});
    mesh->SetTriangles({-1, 0, 1});
    mesh->SetUVs(4, {{0, 0}});
    Debug::RemoveListener(handle);
    Debug::SetConsoleEnabled(true);
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2}));
    mesh->RecalculateBounds();
    EXPECT_TRUE(mesh->bounds().center.Equals(Vector3(0.5f, 0.5f, 0)));
}

TEST(Camera, LooksDownMinusZOfItsCameraSpace) {
    FrameStepper frames;
    auto* go = GameObject::Create("Camera");
    go->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = go->AddComponent<Camera>();
    // A point 10 in front of the camera (world +z) is at camera-space z = -10.
    Vector4 p = camera->worldToCameraMatrix() * Vector4(0, 0, 0, 1);
    EXPECT_NEAR(p.z, -10.0f, 1e-5f);
    Matrix4x4 custom = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10);
    camera->SetProjectionMatrix(custom);
    EXPECT_EQ(camera->projectionMatrix(), custom);
    camera->ResetProjectionMatrix();
    camera->orthographic = true;
    camera->aspect = 2.0f;
    // The reset above is needed for the settings to count again: half height 5 times aspect 2
    // gives half width 10.
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::Ortho(-10, 10, -5, 5, 0.3f, 1000.0f));
}
