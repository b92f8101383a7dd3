/*
 * Builds a dome from a pole vertex and 33 rings of 49 vertices, then makes two meshes of it that
 * share positions and texture coordinates but have opposite normals and winding. Either getter
 * builds the pair on first use, and later calls return the stored meshes.
 */
#include "render/environment/sky/QzProceduralMesh.h"

#include <cmath>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Vesk::Rendering::Environment {

using Zemble::Vector2;
using Zemble::Vector3;

Zemble::Mesh* QzProceduralMesh::GetHemisphere() {
    if (!hemisphere) CreateHemispheres();
    return hemisphere.get();
}

Zemble::Mesh* QzProceduralMesh::GetInvertedHemisphere() {
    if (!invertedHemisphere) CreateHemispheres();
    return invertedHemisphere.get();
}

void QzProceduralMesh::CreateHemispheres() {
    constexpr double kPi = 3.14159265358979323846;
    // One pole plus 33 * 49 ring vertices makes 1618, which must equal kVertexCount.
    constexpr int kRings = 33, kPerRing = 49;
    // The lowest ring lies just below the horizon.
    constexpr double kLowest = 1.586663;

    std::vector<Vector3> vertices(kVertexCount);
    std::vector<Vector2> uvs(kVertexCount);
    vertices[0] = Vector3(0, 1, 0);
    uvs[0] = Vector2(0.5f, 0.5f);
    int n = 1;
    for (int i = 0; i < kRings; ++i) {
        const double a = i + 1;
        // Angle from the pole: the last ring reaches 1.586663, slightly more than a quarter turn,
        // so its y is about -0.016.
        const double theta = a * kLowest / kRings;
        // Simplifies to a * 0.5 / 33, so the texture coordinates spread from the centre to a
        // circle of radius 0.5 at the last ring.
        const double radius = a * 0.5 * kPi / kRings / kPi;
        for (int j = 0; j < kPerRing; ++j, ++n) {
            // The last vertex of a ring repeats the first one. Using exactly 0 instead of a full
            // turn gives both the same position, with no rounding gap at the seam.
            const double phi = j == kPerRing - 1 ? 0.0 : j * 2 * kPi / (kPerRing - 1);
            vertices[n] = Vector3(float(std::sin(theta) * std::cos(phi)), float(std::cos(theta)),
                                  float(std::sin(theta) * std::sin(phi)));
            uvs[n] = Vector2(float(0.5 + radius * std::cos(phi)), float(0.5 + radius * std::sin(phi)));
        }
    }
    std::vector<Vector3> inward(kVertexCount), outward(kVertexCount);
    for (int i = 0; i < kVertexCount; ++i) {
        outward[i] = vertices[i].normalized();
        inward[i] = -outward[i];
    }

    // The tail past the last triangle stays zero: degenerate triangles.
    std::vector<int> inner(kIndexCount, 0), outer(kIndexCount, 0);
    int t = 0;
    // Writes one triangle to both lists, with the corners reversed for the outward mesh so that it
    // faces the other way.
    auto add = [&](int a, int b, int c) {
        inner[t] = a, inner[t + 1] = b, inner[t + 2] = c;
        outer[t] = c, outer[t + 1] = b, outer[t + 2] = a;
        t += 3;
    };
    // The fan round the pole: 48 triangles joining vertex 0 to the first ring, vertices 1 to 49.
    for (int i = 2; i <= kPerRing; ++i) add(0, i - 1, i);
    for (int i = 0; i < kRings - 1; ++i) {
        for (int k = 0; k < kPerRing - 1; ++k) {
            // p is a corner on the lower ring. For i = 0 and k = 0 it is 51, and the quad is 1, 2,
            // 50, 51. The largest p is 1617, the last vertex.
            const int p = kPerRing * i + 51 + k;
            add(p, p - 49, p - 50);
            inner[t] = p - 1, inner[t + 1] = p, inner[t + 2] = p - 50;
            outer[t] = p - 50, outer[t + 1] = p, outer[t + 2] = p - 1;
            t += 3;
        }
    }

    auto make = [&](const char* name, std::vector<Vector3> normals, std::vector<int> triangles) {
        auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(vertices);
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(0, uvs);
        mesh->SetTriangles(std::move(triangles), 0);
        mesh->RecalculateBounds();
        return mesh;
    };
    hemisphere = make("procedurally_created_hemisphere", std::move(inward), std::move(inner));
    invertedHemisphere = make("procedurally_created_inverted_hemisphere", std::move(outward), std::move(outer));
}

} // namespace Vesk::Rendering::Environment
