/*
 * Checks what a camera derives from its transform, lens values, target and hand-set matrices: the
 * camera list, pixel sizes, point conversions, view, culling planes, frustum corners and
 * projection variants. The expected values are mostly worked out a second way, from the transform,
 * from GeometryUtility or from the formula itself, and then compared with the camera's answer.
 * Views and culling planes are kept between asks, so those tests change one input after another on
 * the same camera and ask again after each change. Screen size and device facts are shared by the
 * whole process; a test that sets them puts them back at its end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Screen.h"
#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"

using namespace Zemble;

namespace {
Camera* MakeCamera(const char* name, float depth = 0.0f) {
    auto* camera = GameObject::Create(name)->AddComponent<Camera>();
    camera->depth = depth;
    return camera;
}

// The tolerance is a straight-line distance, so it bounds the error of the three axes together.
bool Near(const Vector3& a, const Vector3& b, float tolerance) { return Vector3::Distance(a, b) <= tolerance; }

// Compares element by element, so a failure names the index that differs.
void ExpectMatrixNear(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << "element " << i;
}
} // namespace

TEST(CameraViews, AllCamerasInDepthOrderMainAndTargets) {
    FrameStepper frames;
    Screen::SetResolution(800, 600);
    Camera* late = MakeCamera("late", 5.0f);
    Camera* early = MakeCamera("early", -1.0f);
    // This camera has the lowest depth and also gets the main tag below. If disabled cameras
    // counted, it would come first in the list and be the main camera.
    Camera* off = MakeCamera("off", -9.0f);
    off->SetEnabled(false);
    early->gameObject()->SetTag("MainCamera");
    off->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::GetAllCameras(), (std::vector<Camera*>{early, late}));
    EXPECT_EQ(Camera::main(), early);

    EXPECT_EQ(late->pixelWidth(), 800);
    late->rect = Rect(0.5f, 0.0f, 1.0f, 0.5f);  // clipped to the target's right edge
    EXPECT_EQ(late->pixelWidth(), 400);
    EXPECT_EQ(late->pixelHeight(), 300);
    auto* target = Object::Create<RenderTexture>(256, 128, 16);
    // The same rect now applies to the 256 x 128 texture instead of the 800 x 600 screen: from
    // half its width to the clipped right edge is 128, and half its height is 64.
    late->targetTexture = target;
    EXPECT_EQ(late->pixelWidth(), 128);
    EXPECT_EQ(late->pixelHeight(), 64);
    Screen::Reset();
}

TEST(CameraViews, ConversionsRoundTrip) {
    FrameStepper frames;
    Screen::SetResolution(640, 480);
    Camera* camera = MakeCamera("cam");
    camera->aspect = 640.0f / 480.0f;
    camera->transform()->SetPosition(Vector3(1, 2, -10));
    camera->transform()->SetRotation(Quaternion::Euler(10, 20, 0));
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 5}, {-2, 4, 20}};
    for (const Vector3& world : points) {
        Vector3 screen = camera->WorldToScreenPoint(world);
        // The z of the screen point has to carry the depth, as x and y alone would name a whole
        // ray and could not lead back to one world point.
        EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), world, 1e-3f)) << screen;
        Vector3 viewport = camera->WorldToViewportPoint(world);
        EXPECT_TRUE(Near(camera->ViewportToWorldPoint(viewport), world, 1e-3f));
        // The unit here is pixels on a 640 x 480 screen, hence the looser tolerance.
        EXPECT_TRUE(Near(camera->ViewportToScreenPoint(viewport), screen, 1e-2f));
        // The ray through the point's pixel passes through the point.
        Ray ray = camera->ScreenPointToRay(screen);
        // Unit vectors have a dot product of 1 only when they point the same way. A ray going
        // backwards would give -1 and fail as well.
        Vector3 toPoint = world - ray.origin;
        EXPECT_NEAR(Vector3::Dot(toPoint.normalized(), ray.direction.normalized()), 1.0f, 1e-4f);
    }
    // The origin of camera space is the camera itself, so it must map to the camera's world
    // position.
    EXPECT_TRUE(Near(camera->cameraToWorldMatrix().MultiplyPoint3x4(Vector3::zero), Vector3(1, 2, -10), 1e-4f));
    Screen::Reset();
}

// The view is kept between asks: it must follow every move of the camera or of a parent,
// a re-link, and a view set and reset by hand.
TEST(CameraViews, KeptViewFollowsMovesParentsAndHandSetViews) {
    FrameStepper frames;
    Camera* camera = MakeCamera("cam");
    Transform* t = camera->transform();
    // Works the view out anew from the transform at each step and compares both directions with
    // it. The z scale of -1 is there because camera space looks down -z while the transform's
    // forward is +z. Asking at every step also makes sure there is a kept view that the next
    // change has to outdate.
    auto expectFresh = [&](const char* step) {
        SCOPED_TRACE(step);
        ExpectMatrixNear(camera->worldToCameraMatrix(), Matrix4x4::Scale(Vector3(1, 1, -1)) * t->worldToLocalMatrix());
        ExpectMatrixNear(camera->cameraToWorldMatrix(), (Matrix4x4::Scale(Vector3(1, 1, -1)) * t->worldToLocalMatrix()).inverse());
    };
    expectFresh("start");
    t->SetPosition(Vector3(1, 2, 3));
    expectFresh("moved");
    t->SetRotation(Quaternion::Euler(0, 30, 0));
    expectFresh("turned");
    Transform* parent = GameObject::Create("rig")->transform();
    // From here the changes are made to the parent while the camera's own local values stay put. A
    // view that watched only the camera's own transform would go stale.
    t->SetParent(parent, false);
    expectFresh("linked");
    parent->SetPosition(Vector3(0, 5, 0));
    expectFresh("parent moved");
    parent->SetLocalScale(Vector3(2, 2, 2));
    expectFresh("parent scaled");
    // A hand-set view is taken as it is, without the z flip, and the camera-to-world matrix must
    // be its inverse and not the transform's.
    const Matrix4x4 byHand = Matrix4x4::Translate(Vector3(7, 0, 0));
    camera->SetWorldToCameraMatrix(byHand);
    ExpectMatrixNear(camera->worldToCameraMatrix(), byHand);
    ExpectMatrixNear(camera->cameraToWorldMatrix(), byHand.inverse());
    camera->ResetWorldToCameraMatrix();
    expectFresh("reset");
    t->SetParent(nullptr, true);
    expectFresh("unlinked");
}

TEST(CameraViews, CullingPlanesFollowEveryChangeOfTheCullingMatrix) {
    // The planes are kept per culling matrix; each step must still get its own matrix's planes,
    // also when steps go back to a matrix culled with before.
    FrameStepper frames;
    Screen::SetResolution(800, 600);
    Camera* camera = MakeCamera("cam");
    Transform* t = camera->transform();
    // Built once from the starting matrix, so both steps that set it pass identical values and the
    // second one returns to a matrix already culled with.
    const Matrix4x4 mirrored = Matrix4x4::Scale(Vector3(1, -1, 1)) * camera->cullingMatrix();
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps run in order on one camera and add up: the far plane changes while the wider view
    // is still in force, and the hand-set view joins the hand-set projection.
    const Step steps[] = {
        {"start", [] {}},
        {"again", [] {}},
        {"moved", [&] { t->SetPosition(Vector3(1, 2, 3)); }},
        {"turned", [&] { t->SetRotation(Quaternion::Euler(0, 30, 0)); }},
        {"set by hand", [&] { camera->SetCullingMatrix(mirrored); }},
        {"reset", [&] { camera->ResetCullingMatrix(); }},
        {"set by hand again", [&] { camera->SetCullingMatrix(mirrored); }},
        {"reset again", [&] { camera->ResetCullingMatrix(); }},
        {"wider", [&] { camera->fieldOfView = 100.0f; }},
        {"farther", [&] { camera->farClipPlane = 500.0f; }},
        {"projection by hand", [&] { camera->SetProjectionMatrix(Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 50.0f)); }},
        {"view by hand", [&] { camera->SetWorldToCameraMatrix(Matrix4x4::Translate(Vector3(0, 0, -7))); }},
        {"back to the first view",
         [&] {
             // Drops both hand-set matrices and puts the lens and pose values back, so the culling
             // matrix is derived from the camera's own properties again.
             camera->ResetProjectionMatrix();
             camera->ResetWorldToCameraMatrix();
             camera->fieldOfView = 60.0f;
             camera->farClipPlane = 1000.0f;
             t->SetPosition(Vector3::zero);
             t->SetRotation(Quaternion::identity);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        CullingParameters parameters;
        ASSERT_TRUE(camera->TryGetCullingParameters(parameters));
        const Matrix4x4 culling = camera->cullingMatrix();
        // A comparison of the bytes, with no tolerance: the parameters must carry the very matrix
        // the camera reports.
        EXPECT_EQ(std::memcmp(&parameters.cullingMatrix, &culling, sizeof culling), 0);
        const std::array<Plane, 6> expected = GeometryUtility::CalculateFrustumPlanes(culling);
        // Exact equality works because the same calculation on the same matrix gives the same
        // floats. Planes kept from an earlier step would differ.
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(parameters.planes[i].normal, expected[i].normal) << "plane " << i;
            EXPECT_EQ(parameters.planes[i].distance, expected[i].distance) << "plane " << i;
        }
    }
}

TEST(CameraViews, FrustumCornersLieOnTheEdgesOfTheView) {
    FrameStepper frames;
    Camera* camera = MakeCamera("cam");
    camera->fieldOfView = 90.0f;
    camera->aspect = 2.0f;
    // The corners come in the order bottom left, top left, top right, bottom right. The angle is
    // the vertical one: half the height is 10 * tan(45) = 10, and the aspect of 2 makes half the
    // width 20.
    auto corners = camera->CalculateFrustumCorners(Rect(0, 0, 1, 1), 10.0f);
    // At distance 10 a 90-degree view is 20 high and 40 wide; camera space looks down -z.
    EXPECT_TRUE(Near(corners[0], Vector3(-20, -10, -10), 1e-3f)) << corners[0];
    EXPECT_TRUE(Near(corners[1], Vector3(-20, 10, -10), 1e-3f)) << corners[1];
    EXPECT_TRUE(Near(corners[2], Vector3(20, 10, -10), 1e-3f)) << corners[2];
    EXPECT_TRUE(Near(corners[3], Vector3(20, -10, -10), 1e-3f)) << corners[3];
}

TEST(CameraViews, ObliqueMatrixFollowsTheFormulaAndClipsAtThePlane) {
    FrameStepper frames;
    Camera* camera = MakeCamera("cam");
    Matrix4x4 p = camera->projectionMatrix();
    // A camera-space plane tilted against the view: y + 0.2x ... facing the camera, 5 in front.
    Vector4 plane(0.3f, 0.1f, -1.0f, -5.0f);
    Matrix4x4 oblique = camera->CalculateObliqueMatrix(plane);

    // q is the clip-space corner (1, 1, 1, 1) taken back to camera space. Scaling the plane by 2 /
    // dot gives s . q = 2, and since the fourth row of p gives 1 at q, the new third row gives 2 -
    // 1 = 1 there. The far plane thus passes through that corner.
    Vector4 q = p.inverse() * Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    float dot = plane.x * q.x + plane.y * q.y + plane.z * q.z + plane.w * q.w;
    Vector4 s = plane * (2.0f / dot);
    Matrix4x4 expected = p;
    // Elements are stored column by column, so 2, 6, 10 and 14 form the third row and 3, 7, 11 and
    // 15 the fourth. The new third row is the scaled plane minus the fourth row.
    expected[2] = s.x - p[3];
    expected[6] = s.y - p[7];
    expected[10] = s.z - p[11];
    expected[14] = s.w - p[15];
    ExpectMatrixNear(oblique, expected);

    // A point on the plane lands on the near plane of clip space (z = -w).
    Vector3 onPlane(0.0f, 0.0f, -5.0f);
    // The plane gives -1 * -5 - 5 = 0 at this point, which leaves only the minus fourth row in z,
    // and that is -w.
    Vector4 clip = oblique * Vector4(onPlane.x, onPlane.y, onPlane.z, 1.0f);
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f);
    // The other rows are untouched.
    for (int c = 0; c < 4; ++c) {
        // Compared exactly, because these rows are carried over rather than computed.
        EXPECT_EQ(oblique(0, c), p(0, c));
        EXPECT_EQ(oblique(1, c), p(1, c));
        EXPECT_EQ(oblique(3, c), p(3, c));
    }
}

TEST(CameraViews, GpuProjectionWithAndWithoutReversedZ) {
    FrameStepper frames;
    Camera* camera = MakeCamera("cam");
    Matrix4x4 p = camera->projectionMatrix();
    // Starts from the current facts so that the two halves of the test differ in the one flag
    // alone.
    DeviceFacts facts = SystemInfo::Facts();
    facts.usesReversedZBuffer = false;
    SystemInfo::SetFacts(facts);
    // Without reversed depth the matrix comes back unchanged, whether or not it is meant for a
    // texture.
    ExpectMatrixNear(Camera::GetGPUProjectionMatrix(p, false), p);
    ExpectMatrixNear(Camera::GetGPUProjectionMatrix(p, true), p);

    facts.usesReversedZBuffer = true;
    SystemInfo::SetFacts(facts);
    struct Case { float viewZ; float depth; };
    // Reversed depth puts the near plane at 1 and the far plane at 0. The view z is negative
    // because the camera looks down -z.
    const Case cases[] = {{-camera->nearClipPlane, 1.0f}, {-camera->farClipPlane, 0.0f}};
    for (bool intoTexture : {false, true}) {
        Matrix4x4 gpu = Camera::GetGPUProjectionMatrix(p, intoTexture);
        for (const Case& c : cases) {
            // y is 1 so that the flip for textures can be seen; at y = 0 both signs would look the
            // same.
            Vector4 clip = gpu * Vector4(0.0f, 1.0f, c.viewZ, 1.0f);
            EXPECT_NEAR(clip.z / clip.w, c.depth, 1e-4f) << "view z " << c.viewZ;
            Vector4 plain = p * Vector4(0.0f, 1.0f, c.viewZ, 1.0f);
            EXPECT_NEAR(clip.y, intoTexture ? -plain.y : plain.y, 1e-5f);
        }
    }
    SystemInfo::Reset();
}
