// The CPU rasteriser at the size of a phone screen, 1334 x 768 RGBA8. A full-screen copy
// blit against memcpy of the same bytes (aim: within 6x, "ratio" of BM_CopyBlit_Ratio); a
// full-screen unlit quad against std::fill of the same pixels (aim: within 20x, "ratio" of
// BM_UnlitQuad_Ratio; the quad's rows are filled on the job workers, so the ratio is of wall
// times).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/GraphicsDevice.h"
#include "platform/engine/render/RenderTexture.h"

using namespace Zemble;

namespace {

// Times two full-screen writes, each against a plain memory operation over as many pixels in the
// same loop pass, so both sides meet the same machine conditions. The benchmarks share one set of
// surfaces, built on first use and kept until exit, and both draw into the same target. Each adds
// up the seconds of its two sides over the whole run and reports the quotient of the sums as
// "ratio".
constexpr int kWidth = 1334;
constexpr int kHeight = 768;

struct Surfaces {
    // Declared first, so the stepper exists before the constructor body creates engine objects and
    // is destroyed after the other members. The raw pointers below are not deleted here.
    std::unique_ptr<FrameStepper> frames = std::make_unique<FrameStepper>();
    RenderTexture* source = nullptr;
    RenderTexture* target = nullptr;
    Mesh* quad = nullptr;
    Material* unlit = nullptr;
    std::vector<uint8_t> bytes, copy;
    std::vector<uint32_t> pixels;

    Surfaces() {
        FrameLog::instance().SetEnabled(false);
        GraphicsDevice::current().SetRasterization(true);
        source = Object::Create<RenderTexture>(RenderTextureDescriptor(kWidth, kHeight, RenderTextureFormat::ARGB32, 0));
        target = Object::Create<RenderTexture>(RenderTextureDescriptor(kWidth, kHeight, RenderTextureFormat::ARGB32, 0));
        source->Create();
        target->Create();
        auto level = source->MutableLevelBytes(0);
        // Since 31 is odd, the low byte runs through all 256 values before repeating: index 8
        // gives 248, index 9 gives 279, stored as 23.
        for (size_t i = 0; i < level.size(); ++i) level[i] = uint8_t(i * 31u);
        bytes.assign(level.begin(), level.end());
        copy.resize(bytes.size());
        pixels.resize(size_t(kWidth) * size_t(kHeight));
        quad = Object::Create<Mesh>();
        quad->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
        quad->SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        quad->SetTriangles({0, 2, 1, 0, 3, 2});
        Shader* shader = Shader::Create("Zemble/Unlit");
        RenderState state;
        // With culling off, the winding of the two triangles does not matter. The depth test
        // passes whatever was drawn before, so every execution shades the quad again.
        state.cull = CullMode::Off;
        state.zTest = CompareFunction::Always;
        state.zWrite = false;
        shader->SetPasses({ShaderPass{"Unlit", {}, 0, state}});
        unlit = Material::Create(shader);
        unlit->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1.0f));
    }
};

Surfaces& TheSurfaces() {
    // Both benchmarks call this ahead of their loops, which keeps the construction out of the
    // measured times.
    static Surfaces surfaces;
    return surfaces;
}

void BM_CopyBlit_Ratio(benchmark::State& state) {
    Surfaces& s = TheSurfaces();
    using Clock = std::chrono::steady_clock;
    double blit = 0.0, plain = 0.0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Graphics::Blit(s.source, s.target);
        // One reading closes the blit and opens the memcpy, leaving no untimed gap between them.
        auto t1 = Clock::now();
        std::memcpy(s.copy.data(), s.bytes.data(), s.bytes.size());
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(s.copy.data());
        benchmark::DoNotOptimize(s.target->LevelBytes(0).data());
        blit += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = plain > 0.0 ? blit / plain : 0.0;
}

void BM_UnlitQuad_Ratio(benchmark::State& state) {
    Surfaces& s = TheSurfaces();
    // Recorded once and executed in every pass, so the time covers execution but not recording.
    // Commands added inside the loop would pile up from pass to pass.
    CommandBuffer cb("Quad");
    cb.SetRenderTarget(RenderTargetIdentifier(s.target));
    cb.DrawMesh(s.quad, Matrix4x4::identity, s.unlit);
    using Clock = std::chrono::steady_clock;
    double quad = 0.0, plain = 0.0;
    uint32_t value = 0xff996633u;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Graphics::ExecuteCommandBuffer(cb);
        auto t1 = Clock::now();
        // The fill value grows by one per pass, so no two successive fills write the same data.
        std::fill(s.pixels.begin(), s.pixels.end(), value++);
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(s.pixels.data());
        benchmark::DoNotOptimize(s.target->LevelBytes(0).data());
        quad += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    // Long passes weigh more than in a mean of per-pass ratios: 4 ms and 8 ms against 1 ms each
    // give 12 / 2 = 6.
    state.counters["ratio"] = plain > 0.0 ? quad / plain : 0.0;
}

}  // namespace

BENCHMARK(BM_CopyBlit_Ratio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnlitQuad_Ratio)->Unit(benchmark::kMillisecond);
