// Building the sky's octahedron sphere at its finest level (6 subdivisions, seams split)
// against writing as many unit vertices, normals, tangents, UVs and indices into plain
// vectors. Aim: within 4x ("ratio" counter of BM_CreateSphere6_Ratio); a seam search that
// grows with the square of the vertex count shows up here at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/core/Object.h"
#include "render/environment/sky/QzCreateMesh.h"

using namespace Zemble;
using Vesk::Rendering::Environment::QzCreateMesh;
using Vesk::Rendering::Environment::UVMode;

namespace {

struct Plain {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
};

// The same amount of data, each vertex a unit vector with its own UV.
std::size_t WritePlain(std::size_t vertexCount, std::size_t indexCount) {
    Plain p;
    p.vertices.resize(vertexCount);
    p.normals.resize(vertexCount);
    p.tangents.resize(vertexCount);
    p.uv.resize(vertexCount);
    p.triangles.resize(indexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const float a = float(i) * 0.001f;
        const Vector3 v = Vector3(std::cos(a), std::sin(a * 0.5f), std::sin(a)).normalized();
        p.vertices[i] = v;
        p.normals[i] = v;
        p.tangents[i] = Vector4(-v.z, 0, v.x, -1);
        p.uv[i] = Vector2(std::atan2(v.x, v.z) / -6.2831853f, std::asin(v.y) / 3.1415926f + 0.5f);
    }
    for (std::size_t i = 0; i < indexCount; ++i) p.triangles[i] = int(i % vertexCount);
    benchmark::DoNotOptimize(p.vertices.data());
    benchmark::DoNotOptimize(p.triangles.data());
    return p.vertices.size() + p.triangles.size();
}

void BM_CreateSphere6_Ratio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double sphere = 0, plain = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Mesh* mesh = QzCreateMesh::CreateSphere("Bench", 6, UVMode::Sphere);
        const auto t1 = Clock::now();
        const std::size_t vertices = std::size_t(mesh->vertexCount());
        const std::size_t indices = std::size_t(mesh->indexCount());
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(WritePlain(vertices, indices));
        const auto t3 = Clock::now();
        Object::DestroyImmediate(mesh);
        sphere += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t3 - t2).count();
    }
    state.counters["ratio"] = plain > 0 ? sphere / plain : 0;
}
BENCHMARK(BM_CreateSphere6_Ratio)->Unit(benchmark::kMillisecond);

} // namespace
