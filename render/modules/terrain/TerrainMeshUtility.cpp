/*
 * Builds a flat square in the y = 0 plane, split into resolution x resolution quads, and can share
 * it through a process-wide map. Vertices run along x within each z row, an order the indices, uvs
 * and edge tags all depend on. The vertex layout and index format are set before the data, and the
 * upload comes last.
 */
#include "render/modules/terrain/TerrainMeshUtility.h"

#include <string>
#include <vector>

#include "platform/engine/core/Object.h"

namespace Vesk::Rendering::SRP::Terrain {

// A function-local static is created on first use, so callers do not depend on the initialisation
// order of globals.
std::unordered_map<int64_t, Zemble::Ref<Zemble::Mesh>>& TerrainMeshUtility::meshCache() {
    static std::unordered_map<int64_t, Zemble::Ref<Zemble::Mesh>> cache;
    return cache;
}

Zemble::Mesh* TerrainMeshUtility::GetPatchMesh(int32_t size, int32_t resolution, bool useCache) {
    if (size < 2) size = 1;
    if (resolution < 2) resolution = 1;
    // Taken after the clamping, so sizes 0 and 1 share an entry. Size 16 at resolution 16 gives
    // 160000016.
    const int64_t key = CacheKey(size, resolution);
    auto& cache = meshCache();
    if (useCache) {
        // An entry whose reference is empty counts as a miss and is rebuilt below.
        if (auto it = cache.find(key); it != cache.end() && it->second) return it->second.get();
    }
    cache.erase(key);

    // A row has one vertex more than it has quads: resolution 16 gives 17 x 17 = 289 vertices.
    const int32_t n = resolution, row = n + 1;
    const float step = float(size) / float(n);
    std::vector<Zemble::Vector3> vertices;
    std::vector<Zemble::Vector2> uvs;
    std::vector<Zemble::Color> colors;
    vertices.reserve(size_t(row) * size_t(row));
    uvs.reserve(vertices.capacity());
    colors.reserve(vertices.capacity());
    for (int32_t a = 0; a <= n; ++a) {
        for (int32_t i = 0; i <= n; ++i) {
            vertices.emplace_back(step * float(i), 0.0f, step * float(a));
            uvs.emplace_back(float(i) / float(n), float(a) / float(n));
            // Counting from one leaves 0 to mean "not on this edge". At n = 4 the corner a = 4, i
            // = 0 lies on two edges and gets (1, 0, 5, 0).
            colors.emplace_back(a == n ? float(i + 1) : 0.0f, a == 0 ? float(i + 1) : 0.0f, i == 0 ? float(a + 1) : 0.0f,
                                i == n ? float(a + 1) : 0.0f);
        }
    }
    std::vector<int> indices;
    indices.reserve(size_t(6) * size_t(n) * size_t(n));
    for (int32_t a = 0; a < n; ++a) {
        for (int32_t i = 0; i < n; ++i) {
            const int c = a * row + i;
            // The vertex one row further in z is c + n + 1. At n = 4 the first quad gives 0, 6, 1
            // and 0, 5, 6, both wound the same way; reversing one would turn that triangle's face
            // around.
            indices.insert(indices.end(), {c, c + n + 2, c + 1, c, c + n + 1, c + n + 2});
        }
    }
    auto* mesh = Zemble::Object::Create<Zemble::Mesh>();
    mesh->SetName("PatchMesh_" + std::to_string(size) + "_" + std::to_string(resolution));
    // One stream of 40 bytes a vertex. Half floats keep the uvs i / n and the edge tags (whole
    // numbers up to n + 1) exact for every resolution below 2048; normals and tangents are
    // declared and left zero (the shader derives them).
    using Zemble::VertexAttribute, Zemble::VertexAttributeFormat;
    mesh->SetVertexBufferParams(int(vertices.size()), {{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                                       {VertexAttribute::TexCoord0, VertexAttributeFormat::Float16, 2},
                                                       {VertexAttribute::TexCoord1, VertexAttributeFormat::Float16, 2},
                                                       {VertexAttribute::Color, VertexAttributeFormat::Float16, 4},
                                                       {VertexAttribute::Normal, VertexAttributeFormat::Float16, 4},
                                                       {VertexAttribute::Tangent, VertexAttributeFormat::UNorm8, 4}});
    // The format first, so that indices past 65535 are accepted.
    mesh->SetIndexFormat(vertices.size() > 65536 ? Zemble::IndexFormat::UInt32 : Zemble::IndexFormat::UInt16);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, uvs);
    mesh->SetUVs(1, std::move(uvs));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateBounds();
    mesh->UploadMeshData(true);
    if (useCache) {
        // Shared by every terrain of every scene.
        mesh->SetHideFlags(Zemble::HideFlags::DontUnloadUnusedAsset);
        cache[key] = mesh;
    }
    // With useCache the map keeps a reference; without it nothing here does, so the caller has to.
    return mesh;
}

} // namespace Vesk::Rendering::SRP::Terrain
