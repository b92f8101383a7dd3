// Recording and executing 10,000 command-buffer operations on the CPU device with the frame
// log on (a mix of target binds, clears, draws, blits and global sets, as a frame issues
// them), against pushing 10,000 frame-log records of the same size into a std::vector,
// measured in the same run. Reports ns per operation for both and their ratio (aim: within
// 4x). Targets are 16 x 16, so clears cost their bookkeeping rather than memory bandwidth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/FrameLog.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/GraphicsDevice.h"

using namespace Zemble;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr int kOperations = 10000;

// Ten operations, as a pass records them.
void RecordPass(CommandBuffer& cb, RenderTexture* target, Mesh* mesh, Material* material, int tempId, int tintId) {
    cb.SetRenderTarget(target, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    cb.ClearRenderTarget(true, true, Color(0, 0, 0, 1));
    cb.SetGlobalFloat(tintId, 0.5f);
    cb.DrawMesh(mesh, Matrix4x4::identity, material, 0, 0);
    cb.DrawMesh(mesh, Matrix4x4::identity, material, 0, 0);
    cb.GetTemporaryRT(tempId, 16, 16);
    cb.Blit(target, tempId, material, 0);
    cb.EnableShaderKeyword("_BENCH");
    cb.ReleaseTemporaryRT(tempId);
    cb.DrawMesh(mesh, Matrix4x4::identity, material, 0, 0);
}

// What a log record of a draw holds, pushed plainly.
FrameLogEntry SampleEntry() {
    FrameLogEntry e;
    e.queue = "Graphics";
    e.buffer = "Bench";
    e.op = CommandOp::DrawMesh;
    e.material = "BenchMaterial";
    e.shader = "Bench/Shader";
    e.pass = 0;
    e.passName = "Forward";
    e.resources.push_back({"_MainTex", "White", 1, false, ResourceState::Live});
    e.resources.push_back({"mesh", "Quad", 2, false, ResourceState::Live});
    e.keywords.push_back("_BENCH");
    e.count = 1;
    return e;
}

void BM_RecordAndExecuteWithLog(benchmark::State& state) {
    FrameStepper frames;
    GraphicsDevice::current().Reset();
    FrameLog::instance().SetEnabled(true);
    Shader* shader = Shader::Create("Bench/Shader");
    Material* material = Material::Create(shader);
    material->SetName("BenchMaterial");
    material->SetTexture("_MainTex", Texture2D::whiteTexture());
    material->EnableKeyword("_BENCH");
    auto* mesh = Object::Create<Mesh>();
    mesh->SetName("Quad");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    // Small targets: the measure is recording, dispatch and the log, not the memory
    // bandwidth of the clears (a 64 x 64 target with depth spends most of the run filling).
    auto* target = Object::Create<RenderTexture>(16, 16, 24);
    target->Create();
    int tempId = Shader::PropertyToID("_BenchTemp");
    int tintId = Shader::PropertyToID("_BenchTint");
    const FrameLogEntry sample = SampleEntry();
    double logNs = 0, bareNs = 0;
    for (auto _ : state) {
        FrameLog::instance().Clear();
        auto t0 = WallClock::now();
        // A pooled buffer, as frames take them.
        CommandBuffer* cb = CommandBufferPool::Get("Bench");
        for (int i = 0; i < kOperations / 10; ++i) RecordPass(*cb, target, mesh, material, tempId, tintId);
        Graphics::ExecuteCommandBuffer(*cb);
        CommandBufferPool::Release(cb);
        benchmark::DoNotOptimize(FrameLog::instance().current().data());
        logNs += std::chrono::duration<double, std::nano>(WallClock::now() - t0).count();

        auto t1 = WallClock::now();
        std::vector<FrameLogEntry> plain;
        for (int i = 0; i < kOperations; ++i) plain.push_back(sample);
        benchmark::DoNotOptimize(plain.data());
        bareNs += std::chrono::duration<double, std::nano>(WallClock::now() - t1).count();
    }
    double n = static_cast<double>(state.iterations()) * kOperations;
    state.counters["ns_per_op"] = logNs / n;
    state.counters["bare_ns_per_record"] = bareNs / n;
    state.counters["ratio"] = bareNs > 0 ? logNs / bareNs : 0;
    FrameLog::instance().Clear();
}

} // namespace

BENCHMARK(BM_RecordAndExecuteWithLog)->Unit(benchmark::kMillisecond);
