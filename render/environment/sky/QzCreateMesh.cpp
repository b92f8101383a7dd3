/*
 * Builds an octahedron ring by ring from the bottom pole to the top, pushes its points onto the
 * unit sphere and gives each point a UV. BuildSphereData fills arrays sized exactly for the rings,
 * SplitSeams then appends separate vertices for triangle corners on a coordinate plane, and MapUV
 * runs last because it reads the nudged normals that SplitSeams leaves. CreateSphere wraps the
 * same data in a mesh. The vertex, normal, tangent and UV arrays must keep equal lengths
 * throughout.
 */
#include "render/environment/sky/QzCreateMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Object.h"

namespace Vesk::Rendering::Environment {

using Zemble::Vector2;
using Zemble::Vector3;
using Zemble::Vector4;

// Each ring starts at forward, so the last entry closes it on the same position with a vertex of
// its own. The pole tangents in BuildSphereData depend on this order.
const Vector3 QzCreateMesh::directions[4] = {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 0, 1)};

const char* UVModeName(UVMode mode) {
    switch (mode) {
    case UVMode::Sphere: return "Sphere";
    case UVMode::Panorama: return "Panorama";
    case UVMode::PanoramaMirrorDown: return "PanoramaMirrorDown";
    case UVMode::Dome: return "Dome";
    case UVMode::DomeMirrorDown: return "DomeMirrorDown";
    case UVMode::DomeDouble: return "DomeDouble";
    case UVMode::FishEyeMirrored: return "FishEyeMirrored";
    case UVMode::FishEye360: return "FishEye360";
    }
    // There is no default case, so a value cast from an unknown integer ends here; BuildSphereData
    // uses the null to reject it.
    return nullptr;
}

namespace {

constexpr float kPi = 3.14159265358979f;

struct SeamTriangle {
    int first = 0;          // position of the triangle's first index in the triangle list
    int vertex[3] = {};
    bool seam[3] = {};
};

// Ring of d vertices from `from` (exclusive) to `to` (inclusive).
int WriteVertexLine(std::vector<Vector3>& vertices, int v, Vector3 from, Vector3 to, int d) {
    for (int k = 1; k <= d; ++k) vertices[v++] = Vector3::Lerp(from, to, float(k) / float(d));
    return v;
}

// Joins one side of a ring, d segments long, to the shorter side below it with 2d - 1 triangles. b
// is the first vertex of the lower side and c the first one after the new side's start, hence c +
// k - 1. With b = 0, c = 5 and d = 1 it writes the single triangle 0, 4, 5.
int LowerStrip(std::vector<int>& tris, int t, int b, int c, int d) {
    for (int k = 0;; ++k) {
        tris[t++] = b + k;
        tris[t++] = c + k - 1;
        tris[t++] = c + k;
        if (k == d - 1) break;
        tris[t++] = b + k;
        tris[t++] = c + k;
        tris[t++] = b + k + 1;
    }
    return t;
}

// The mirror case above the equator: the side below has d + 1 segments and the new one d, which
// takes 2d + 1 triangles.
int UpperStrip(std::vector<int>& tris, int t, int b, int c, int d) {
    for (int k = 0; k <= d; ++k) {
        tris[t++] = b + k;
        tris[t++] = c + k - 1;
        tris[t++] = b + k + 1;
        if (k < d) {
            tris[t++] = c + k - 1;
            tris[t++] = c + k;
            tris[t++] = b + k + 1;
        }
    }
    return t;
}

// Zero stays zero, so a coordinate without a lean to either side is not nudged.
float Sign0(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

// Compares positions by their bits, which keeps equality and hash consistent; only exactly equal
// coordinates share a key.
struct PositionKey {
    std::uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionHash {
    std::size_t operator()(const PositionKey& k) const {
        return (std::size_t(k.x) * 73856093u) ^ (std::size_t(k.y) * 19349663u) ^ (std::size_t(k.z) * 83492791u);
    }
};
PositionKey KeyOf(const Vector3& p) {
    PositionKey key{};
    // +0.0f folds a negative zero into the same key.
    const float xyz[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    std::memcpy(&key.x, &xyz[0], 4);
    std::memcpy(&key.y, &xyz[1], 4);
    std::memcpy(&key.z, &xyz[2], 4);
    return key;
}

// Gives triangle corners that have a zero coordinate their own vertex, with a normal leaning into
// that triangle. Records are grouped by position in lists; the map is only used for lookup and
// never iterated, so the order of the new vertices does not depend on hashing.
void SplitSeams(QzCreateMesh::MeshData& data) {
    std::vector<std::vector<SeamTriangle>> lists;  // per position, in order of first appearance
    std::unordered_map<PositionKey, int, PositionHash> listOf;
    listOf.reserve(data.vertices.size());
    const int count = int(data.triangles.size());
    for (int t = 0; t + 2 < count; t += 3) {
        SeamTriangle record;
        record.first = t;
        for (int c = 0; c < 3; ++c) record.vertex[c] = data.triangles[t + c];
        for (int c = 0; c < 3; ++c) {
            const Vector3& p = data.vertices[record.vertex[c]];
            // The test for zero is exact: a corner counts as a seam when at least one coordinate
            // is 0, and a corner inside an octant keeps its shared vertex.
            if (p.x != 0 && p.y != 0 && p.z != 0) continue;
            record.seam[c] = true;
            auto [it, added] = listOf.try_emplace(KeyOf(p), int(lists.size()));
            if (added) lists.emplace_back();
            lists[it->second].push_back(record);
        }
    }
    for (const auto& list : lists) {
        for (const SeamTriangle& record : list) {
            for (int c = 0; c < 3; ++c) {
                if (!record.seam[c]) continue;
                const int at = record.first + c;
                // Read from the triangle list again, because an earlier record of the same
                // triangle may already have redirected this corner.
                const int current = data.triangles[at];
                // Copies, not references: the push_back calls below can move the vertex storage.
                const Vector3 p = data.vertices[current];
                const Vector3 o1 = data.vertices[data.triangles[record.first + (c + 1) % 3]] - p;
                const Vector3 o2 = data.vertices[data.triangles[record.first + (c + 2) % 3]] - p;
                const Vector3 half = (o1 + o2) * 0.5f;
                // Only the sign of the lean matters. For p = (0, 0, 1) in the triangle with down
                // and left, half is (-0.5, -0.5, -1), so the normal becomes (-0.0001, -0.0001,
                // 0.9999). At a pole the neighbours lie closer to the equator, so the nudge
                // shrinks y and asin stays in its domain.
                const Vector3 normal(p.x + 0.0001f * Sign0(half.x), p.y + 0.0001f * Sign0(half.y),
                                     p.z + 0.0001f * Sign0(half.z));
                data.vertices.push_back(p);
                data.normals.push_back(normal);
                data.tangents.push_back(data.tangents[current]);
                // A placeholder that keeps the arrays the same length; BuildSphereData overwrites
                // it afterwards.
                data.uv.emplace_back(0.0f, 0.0f);
                data.triangles[at] = int(data.vertices.size()) - 1;
            }
        }
    }
}

Vector2 MapUV(const Vector3& n, UVMode mode) {
    Vector2 uv;
    switch (mode) {
    case UVMode::Sphere:
        // The horizontal coordinate jumps where x changes sign at positive z. A nudge to x =
        // -0.0001 gives about 0.00002, and one to +0.0001 gives a small negative value that wraps
        // to about 0.99998, so triangles on either side stay continuous.
        uv = Vector2(std::atan2(n.x, n.z) / (-2 * kPi), std::asin(n.y) / kPi + 0.5f);
        break;
    case UVMode::Panorama:
        uv = Vector2(std::atan2(n.x, n.z) / (-2 * kPi), std::clamp(n.y, 0.0f, 1.0f));
        break;
    case UVMode::PanoramaMirrorDown:
        uv = Vector2(std::atan2(n.x, n.z) / (-2 * kPi), std::fabs(n.y));
        break;
    case UVMode::Dome:
    case UVMode::DomeMirrorDown:
    case UVMode::DomeDouble: {
        // Dome flattens the lower half to height 0, which puts it on the rim of the disc; the
        // other two modes mirror it.
        const float height = mode == UVMode::Dome ? std::max(n.y, 0.0f) : std::fabs(n.y);
        // The angle from the vertical axis becomes a radius: 0 at the pole, and a quarter turn at
        // the horizon gives 0.5, the edge of the disc.
        const float a = std::atan2(std::sqrt(n.x * n.x + n.z * n.z), height) / kPi;
        const float phi = std::atan2(n.z, n.x);
        uv = Vector2(0.5f + a * std::cos(phi), 0.5f + a * std::sin(phi));
        // Squeezes two discs side by side, upper half on the right: straight up lands at x = 0.75
        // and straight down at 0.25. Corners on the equator choose a side by their nudged y.
        if (mode == UVMode::DomeDouble) uv.x = (uv.x + (n.y >= 0 ? 1.0f : 0.0f)) * 0.5f;
        break;
    }
    case UVMode::FishEyeMirrored: {
        const float a = std::atan2(std::sqrt(n.x * n.x + n.y * n.y), std::fabs(n.z)) / kPi;
        const float psi = std::atan2(n.y, n.x);
        uv = Vector2(0.5f + a * std::cos(psi), 0.5f + a * std::sin(psi));
        break;
    }
    case UVMode::FishEye360: {
        // Dividing by a full turn fits the whole sphere in one disc: forward is the centre, a
        // right angle gives radius 0.25 and backward reaches 0.5.
        const float a = std::atan2(std::sqrt(n.x * n.x + n.y * n.y), n.z) / (2 * kPi);
        const float psi = std::atan2(n.y, n.x);
        uv = Vector2(0.5f + a * std::cos(psi), 0.5f + a * std::sin(psi));
        break;
    }
    }
    // One step is enough, as the mappings overshoot by less than 1: -0.25 becomes 0.75. Exact 0
    // and 1 are kept.
    if (uv.x < 0) uv.x += 1; else if (uv.x > 1) uv.x -= 1;
    if (uv.y < 0) uv.y += 1; else if (uv.y > 1) uv.y -= 1;
    return uv;
}

} // namespace

QzCreateMesh::MeshData QzCreateMesh::BuildSphereData(int s, UVMode mode) {
    if (!UVModeName(mode))
        throw Zemble::ArgumentException("Invalid uv mode: " + std::to_string(int(mode)));
    if (s < 0) {
        Zemble::Debug::LogWarning("Sphere subdivisions increased to minimum, which is 0.");
        s = 0;
    } else if (s > 6) {
        Zemble::Debug::LogWarning("Sphere subdivisions decreased to maximum, which is 6.");
        s = 6;
    }
    const int r = 1 << s;
    // Covers four copies of each pole and 4d + 1 vertices for a ring with d segments per side. For
    // r = 1 that is 4 + 5 + 4 = 13, and for r = 2 it is 27. The index count, 24 * r * r, is
    // likewise exact, so the loops below must fill both arrays without a gap.
    const int vertexCount = 4 * (r + 1) * (r + 1) - 6 * r + 3;
    MeshData data;
    data.triangles.assign(std::size_t(24 * r * r), 0);
    data.vertices.assign(std::size_t(vertexCount), Vector3::zero);
    data.normals.assign(std::size_t(vertexCount), Vector3::zero);
    data.tangents.assign(std::size_t(vertexCount), Vector4::zero);
    data.uv.assign(std::size_t(vertexCount), Vector2::zero);

    auto& vertices = data.vertices;
    auto& tris = data.triangles;
    int v = 0, t = 0, b = 0;
    for (; v < 4; ++v) vertices[v] = Vector3::down;
    for (int d = 1; d <= r; ++d) {
        const float progress = float(d) / float(r);
        Vector3 to = Vector3::Lerp(Vector3::down, Vector3::forward, progress);
        vertices[v++] = to;
        for (const Vector3& direction : directions) {
            const Vector3 from = to;
            to = Vector3::Lerp(Vector3::down, direction, progress);
            // The strip comes before the vertices because it needs v while it still points at the
            // first vertex of the new side.
            t = LowerStrip(tris, t, b, v, d);
            v = WriteVertexLine(vertices, v, from, to, d);
            // The ring below has d - 1 segments per side, except at d = 1, where it is the four
            // pole copies and each side uses one.
            b += d < 2 ? 1 : d - 1;
        }
        // Steps back to the first vertex of the ring just written, which becomes the lower ring of
        // the next pass.
        b = v - 4 * d - 1;
    }
    // Starts at r - 1 because the equator was already written as the last ring of the lower half;
    // for r = 1 the loop is skipped.
    for (int d = r - 1; d >= 1; --d) {
        const float progress = float(d) / float(r);
        Vector3 to = Vector3::Lerp(Vector3::up, Vector3::forward, progress);
        vertices[v++] = to;
        for (const Vector3& direction : directions) {
            const Vector3 from = to;
            to = Vector3::Lerp(Vector3::up, direction, progress);
            t = UpperStrip(tris, t, b, v, d);
            v = WriteVertexLine(vertices, v, from, to, d);
            b += d + 1;
        }
        b = v - 4 * d - 1;
    }
    // Closes the top with one triangle per side, each with its own copy of the pole so that
    // tangents and UVs can differ.
    for (int i = 0; i < 4; ++i) {
        tris[t++] = b + i;
        tris[t++] = v + i;
        tris[t++] = b + i + 1;
        vertices[v + i] = Vector3::up;
    }

    for (int i = 0; i < vertexCount; ++i) {
        vertices[i] = vertices[i].normalized();
        data.normals[i] = vertices[i];
        const Vector3 u = Vector3(vertices[i].x, 0, vertices[i].z).normalized();
        data.tangents[i] = Vector4(-u.z, 0, u.x, -1);
    }
    // A pole has no horizontal direction to derive a tangent from, so each copy takes the one for
    // the middle of its side. The first side runs from forward to left, whose middle (-1, 0, 1)
    // gives (-1, 0, -1).
    const Vector3 poleTangents[4] = {Vector3(-1, 0, -1).normalized(), Vector3(1, 0, -1).normalized(),
                                     Vector3(1, 0, 1).normalized(), Vector3(-1, 0, 1).normalized()};
    for (int i = 0; i < 4; ++i) {
        const Vector4 tangent(poleTangents[i].x, 0, poleTangents[i].z, -1);
        data.tangents[i] = tangent;
        data.tangents[vertexCount - 4 + i] = tangent;
    }

    SplitSeams(data);
    for (std::size_t i = 0; i < data.vertices.size(); ++i) data.uv[i] = MapUV(data.normals[i], mode);
    return data;
}

Zemble::Mesh* QzCreateMesh::CreateSphere(const std::string& name, int subdivisions, UVMode mode) {
    MeshData data = BuildSphereData(subdivisions, mode);
    data.mesh = Zemble::Object::Create<Zemble::Mesh>();
    // The mode name cannot be null here, since BuildSphereData has already thrown for an unknown
    // mode.
    data.mesh->SetName(name + UVModeName(mode));
    data.mesh->SetVertices(std::move(data.vertices));
    data.mesh->SetNormals(std::move(data.normals));
    data.mesh->SetTangents(std::move(data.tangents));
    data.mesh->SetUVs(0, std::move(data.uv));
    data.mesh->SetTriangles(std::move(data.triangles), 0);
    data.mesh->RecalculateBounds();
    return data.mesh;
}

} // namespace Vesk::Rendering::Environment
