/*
 * Checks the geometry of the generated sky spheres and hemispheres by counting, measuring and
 * comparing vertices, not by rendering. The sphere data lists the base vertices first and the seam
 * copies after them, so several tests work out the base count from the subdivision level and split
 * the arrays there. Winding is judged by the sign of the enclosed volume. The hemisphere meshes
 * are shared between callers, while a mesh from CreateSphere belongs to the caller, who destroys
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <type_traits>

#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Object.h"
#include "render/environment/sky/QzCreateMesh.h"
#include "render/environment/sky/QzGenerateNoise.h"
#include "render/environment/sky/QzProceduralMesh.h"
#include "support/LogCapture.h"

using namespace Vesk::Rendering::Environment;
using Zemble::Vector2;
using Zemble::Vector3;

namespace {

// The noise class of the sky carries nothing: a plain, empty value.
static_assert(std::is_empty_v<QzGenerateNoise> && std::is_trivially_copyable_v<QzGenerateNoise>);

// Adds up the signed volumes of the tetrahedra that the triangles form with the origin. For a
// closed mesh this is the enclosed volume, and reversing the winding flips the sign. A triangle
// that repeats one vertex adds zero, so padding at the end of an index list does no harm. An empty
// list gives 0.
double SignedVolume(const std::vector<Vector3>& v, const std::vector<int>& tris) {
    double volume = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
        volume += Vector3::Dot(v[tris[t]], Vector3::Cross(v[tris[t + 1]], v[tris[t + 2]])) / 6.0;
    return volume;
}

// Level s splits each of the eight octahedron faces into r * r triangles with r = 2^s, hence 8r²
// triangles or 24r² indices. Level 1 gives 32 triangles.
TEST(QzCreateMeshTest, BaseCountsPerSubdivisionBeforeTheSeamSplit) {
    for (int s = 0; s <= 6; ++s) {
        const int r = 1 << s;
        auto data = QzCreateMesh::BuildSphereData(s, UVMode::Sphere);
        EXPECT_EQ(int(data.triangles.size()), 24 * r * r) << s;
        // Seam copies come after the base vertices; the base count is 4(r+1)^2 - 6r + 3.
        const int base = 4 * r * r + 2 * r + 7;
        // Strictly greater, because even level 0, with a base of 13, must gain seam copies.
        EXPECT_GT(int(data.vertices.size()), base) << s;
        for (int i = 0; i < int(data.vertices.size()); ++i)
            ASSERT_NEAR(data.vertices[i].magnitude(), 1.0f, 1e-5f) << s << " vertex " << i;
    }
    EXPECT_EQ(4 * 1 + 2 + 7, 13);
    auto one = QzCreateMesh::BuildSphereData(1, UVMode::Sphere);
    EXPECT_EQ(one.triangles.size() / 3, 32u);
}

TEST(QzCreateMeshTest, ClosedOutwardSphereWhoseSeamCopiesShareBasePositions) {
    for (int s : {0, 1, 3}) {
        auto data = QzCreateMesh::BuildSphereData(s, UVMode::Sphere);
        const int r = 1 << s;
        const int base = 4 * r * r + 2 * r + 7;
        // Outward winding gives a positive volume close to the sphere's for fine levels.
        const double volume = SignedVolume(data.vertices, data.triangles);
        EXPECT_GT(volume, 0) << s;
        // The corners lie on the unit sphere and the flat faces cut inside it, so the volume stays
        // below 4.18879. An octahedron at level 0 gives 8/6, about 1.333.
        EXPECT_LT(volume, 4.0 / 3.0 * 3.14159266) << s;
        // The positions are compared exactly, without a tolerance: a copy must repeat its base
        // vertex and may differ only in its other attributes.
        std::set<std::tuple<float, float, float>> basePositions;
        for (int i = 0; i < base; ++i)
            basePositions.insert({data.vertices[i].x + 0.0f, data.vertices[i].y + 0.0f, data.vertices[i].z + 0.0f});
        for (int i = base; i < int(data.vertices.size()); ++i) {
            const Vector3& p = data.vertices[i];
            EXPECT_TRUE(basePositions.count({p.x + 0.0f, p.y + 0.0f, p.z + 0.0f})) << i;
            EXPECT_TRUE(p.x == 0 || p.y == 0 || p.z == 0) << "a copy lies on a seam plane";
            // The nudged normal stays within 0.0001 per axis of the position.
            const Vector3 d = data.normals[i] - p;
            // The bound is slightly above 0.0001 to leave room for float rounding in the
            // subtraction.
            EXPECT_LE(std::fabs(d.x), 1.001e-4f);
            EXPECT_LE(std::fabs(d.z), 1.001e-4f);
        }
        // No triangle still points at a base vertex on a seam plane.
        for (int index : data.triangles) {
            // Indices from base upward are the copies, which may lie on a seam plane. After the
            // split, base vertices there remain in the array but no triangle uses them.
            if (index >= base) continue;
            const Vector3& p = data.vertices[index];
            EXPECT_FALSE(p.x == 0 || p.y == 0 || p.z == 0) << index;
        }
    }
}

// Each pole is stored four times with the same position and a different diagonal tangent. The four
// lower poles open the base range and the four upper ones close it.
TEST(QzCreateMeshTest, TangentsAndPoles) {
    auto data = QzCreateMesh::BuildSphereData(1, UVMode::Sphere);
    // Level 1 has r = 2, so the base count is 4 * 4 + 2 * 2 + 7 = 27 and the upper poles are
    // vertices 23 to 26.
    const int base = 27;
    const float h = std::sqrt(0.5f);
    const Vector3 poles[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(data.tangents[i].x, poles[i].x, 1e-6f);
        EXPECT_NEAR(data.tangents[i].z, poles[i].z, 1e-6f);
        EXPECT_NEAR(data.tangents[base - 4 + i].x, poles[i].x, 1e-6f);
        EXPECT_EQ(data.tangents[i].w, -1.0f);
        EXPECT_EQ(data.vertices[base - 4 + i], Vector3::up);
        EXPECT_EQ(data.vertices[i], Vector3::down);
    }
    // An equator vertex at forward (0, 0, 1) has tangent (-1, 0, 0, -1).
    for (int i = 4; i < base - 4; ++i) {
        if (!(data.vertices[i] == Vector3::forward)) continue;
        EXPECT_NEAR(data.tangents[i].x, -1.0f, 1e-6f);
        EXPECT_EQ(data.tangents[i].w, -1.0f);
    }
}

// Looks up vertices by their exact normal, which ties each expected value to a direction and not
// to a vertex number.
TEST(QzCreateMeshTest, UvPerModeStaysInTheUnitSquareAfterTheWrap) {
    struct Case { UVMode mode; Vector3 n; Vector2 uv; };
    const float pi = 3.14159265f;
    // Each row is one vertex's normal and its expected mapping before and after the wrap.
    const Case cases[] = {
        {UVMode::Sphere, {0, 0, 1}, {0.0f, 0.5f}},
        {UVMode::Sphere, {1, 0, 0}, {0.75f, 0.5f}},          // -0.25 wrapped
        {UVMode::Panorama, {0, -1, 0}, {0.0f, 0.0f}},
        {UVMode::PanoramaMirrorDown, {0, -1, 0}, {0.0f, 1.0f}},
        {UVMode::Dome, {0, 1, 0}, {0.5f, 0.5f}},
        {UVMode::Dome, {1, 0, 0}, {1.0f, 0.5f}},
        {UVMode::DomeMirrorDown, {0, -1, 0}, {0.5f, 0.5f}},
        {UVMode::DomeDouble, {0, 1, 0}, {0.75f, 0.5f}},
        {UVMode::DomeDouble, {0, -1, 0}, {0.25f, 0.5f}},
        {UVMode::FishEyeMirrored, {0, 0, -1}, {0.5f, 0.5f}},
        {UVMode::FishEye360, {0, 1, 0}, {0.5f, 0.75f}},
    };
    (void)pi;
    for (const Case& c : cases) {
        auto data = QzCreateMesh::BuildSphereData(2, c.mode);
        bool found = false;
        for (std::size_t i = 0; i < data.normals.size(); ++i) {
            // The comparison per component demands an exact match. A seam copy whose normal is
            // nudged by up to 0.0001 is passed over, since its u may fall on the other side of the
            // wrap.
            if (!(data.normals[i] == c.n) || data.normals[i].x != c.n.x || data.normals[i].y != c.n.y ||
                data.normals[i].z != c.n.z)
                continue;
            found = true;
            EXPECT_NEAR(data.uv[i].x, c.uv.x, 1e-5f) << UVModeName(c.mode);
            EXPECT_NEAR(data.uv[i].y, c.uv.y, 1e-5f) << UVModeName(c.mode);
        }
        // Without this check a row whose normal occurs nowhere in the mesh would pass without
        // testing anything.
        EXPECT_TRUE(found) << UVModeName(c.mode);
        for (const Vector2& uv : data.uv) {
            EXPECT_GE(uv.x, 0.0f);
            // 1 itself is allowed. Dome maps (1, 0, 0) to u = 1, so the wrap must not fold 1 back
            // to 0.
            EXPECT_LE(uv.x, 1.0f);
            EXPECT_GE(uv.y, 0.0f);
            EXPECT_LE(uv.y, 1.0f);
        }
    }
}

TEST(QzCreateMeshTest, NameClampsAndBadMode) {
    testsupport::LogCapture log;
    Zemble::Mesh* sun = QzCreateMesh::CreateSphere("Sun", 1, UVMode::Sphere);
    EXPECT_EQ(sun->name(), "SunSphere");
    // Level 1 gives 24 * 2 * 2 = 96 indices.
    EXPECT_EQ(sun->indexCount(), 96);
    EXPECT_NEAR(sun->bounds().extents.x, 1.0f, 1e-5f);
    Zemble::Object::DestroyImmediate(sun);

    // Levels outside 0 to 6 are clamped with a warning and still give a mesh: -2 becomes level 0
    // with 24 indices, and 9 becomes level 6 with r = 64 and 98304 indices.
    auto low = QzCreateMesh::BuildSphereData(-2, UVMode::Dome);
    EXPECT_EQ(low.triangles.size(), 24u);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "Sphere subdivisions increased to minimum, which is 0."));
    auto high = QzCreateMesh::BuildSphereData(9, UVMode::Dome);
    EXPECT_EQ(high.triangles.size(), 24u * 64 * 64);
    EXPECT_TRUE(log.Contains(Zemble::LogType::Warning, "Sphere subdivisions decreased to maximum, which is 6."));

    try {
        // The cast makes a value outside the enum. Unlike a bad level it is not clamped but ends
        // in an exception that names the number.
        QzCreateMesh::CreateSphere("Bad", 1, UVMode(8));
        FAIL() << "no error";
    } catch (const Zemble::ArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid uv mode: 8");
    }
}

TEST(QzProceduralMeshTest, HemispheresAreSharedAndFaceOppositeWays) {
    Zemble::Mesh* inward = QzProceduralMesh::GetHemisphere();
    // The same pointer comes back on the second call, so a caller must not destroy or edit this
    // mesh: other users hold it too.
    EXPECT_EQ(QzProceduralMesh::GetHemisphere(), inward);
    Zemble::Mesh* outward = QzProceduralMesh::GetInvertedHemisphere();
    ASSERT_NE(outward, inward);
    EXPECT_EQ(inward->name(), "procedurally_created_hemisphere");
    EXPECT_EQ(outward->name(), "procedurally_created_inverted_hemisphere");
    // One zenith vertex and 33 rings of 49 make 1618. A ring has 48 segments and repeats its first
    // position to close the uv seam. The index list has six entries per vertex, 6 * 1618 = 9708.
    EXPECT_EQ(inward->vertexCount(), 1618);
    EXPECT_EQ(inward->indexCount(), 9708);
    // 48 fan triangles and 32 x 48 quads, then a zero tail.
    const auto& tris = inward->triangles();
    // 3 * 3120 = 9360 indices are real, and the remaining 348 form 116 triangles with no area.
    const int used = 3 * (48 + 32 * 48 * 2);
    EXPECT_EQ(used / 3, 3120);
    for (int i = used; i < 9708; ++i) ASSERT_EQ(tris[i], 0);
    // The last real index is not zero, which shows that the tail does not start earlier than
    // computed.
    EXPECT_NE(tris[used - 1], 0);
    // Inward normals point at the centre; the inverted mesh's winding is reversed.
    EXPECT_NEAR(inward->normals()[1].y + outward->normals()[1].y, 0.0f, 1e-6f);
    // Swapping the first and third corner of a triangle is what turns its facing around.
    EXPECT_EQ(outward->triangles()[0], tris[2]);
    EXPECT_EQ(outward->triangles()[2], tris[0]);
    // Outward (as seen from outside) windings: the inverted mesh encloses positive volume
    // when its cap is closed; the hemisphere's own winding has the opposite sign.
    const double vIn = SignedVolume(inward->vertices(), tris);
    const double vOut = SignedVolume(outward->vertices(), outward->triangles());
    EXPECT_LT(vIn, 0);
    EXPECT_NEAR(vIn, -vOut, 1e-6);
    // First ring at 1.586663 / 33 from the zenith, the last just below the horizon.
    EXPECT_NEAR(std::acos(inward->vertices()[1].y), 1.586663 / 33, 1e-5);
    // The last ring lies 1.586663 from the zenith, a little past a quarter turn of 1.570796, so
    // its height is about -0.016.
    EXPECT_LT(inward->vertices()[1617].y, 0.0f);
    EXPECT_NEAR(inward->uv(0)[1 + 32 * 49].x, 1.0f, 1e-5f);
}

} // namespace
