/*
 * Draws details in instanced batches filled from culling results. BeginCamera builds the matrices
 * when dirty and registers the world positions with the terrain's culling, which reports back
 * through OnCullingInvoke. That sorts the visible instances into nine LOD buckets and repacks the
 * batches if something changed, and Draw issues an instanced call for each filled batch that has a
 * mesh. An instance index means the same entry in the registered positions, the culling results
 * and instanceMatrices, so their order must stay in step.
 */
#include "render/modules/terrain/TerrainDetailRendererCPU.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainDetailObj.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {
const CpuSetting& Cpu(const PipelineContext& context) {
    // Static because a reference to it is returned.
    static const CpuSetting defaults;
    return context.terrainSetting ? context.terrainSetting->detail.cpuSetting : defaults;
}
int PassOf(const Zemble::Material* material, const char* name) {
    const Zemble::Shader* shader = material ? material->shader() : nullptr;
    return shader ? shader->FindPass(name) : -1;
}
} // namespace

TerrainDetailRendererCPU::TerrainDetailRendererCPU(TerrainDetailObj& obj, SRPTerrainData& data) : TerrainDetailRenderer(obj, data) {
    // Bucket b stands for mesh level b / 3 and shader level b % 3, so bucket 5 is mesh level 1
    // with shader level 2.
    for (int b = 0; b < 9; ++b) buckets[size_t(b)].meshLod = b / 3, buckets[size_t(b)].shaderLod = b % 3;
}

TerrainDetailRendererCPU::~TerrainDetailRendererCPU() { Dispose(); }

void TerrainDetailRendererCPU::MarkDirty() {
    // In play the instances are built once; only editing rebuilds them.
    if (!Zemble::Application::isPlaying()) isDirty = true;
}

void TerrainDetailRendererCPU::BeginCamera(PipelineContext& context) {
    if (isDisposed || !isDirty || !IsValid()) return;
    isDirty = false;
    Setup(context);
    // Setup may have reordered the positions, so the old registration is dropped and the new order
    // registered after it.
    if (cullingHandle >= 0) terrainData->terrainDetailCullings.Unregister(cullingHandle);
    cullingHandle = terrainData->terrainDetailCullings.Register(detailObj->PositionsWS(), boundsExtents, this);
}

void TerrainDetailRendererCPU::Setup(PipelineContext& context) {
    const CpuSetting& cpu = Cpu(context);
    BuildInstances(context, false, cpu.densityCulling.tileSize);
    const int forward = PassOf(material.get(), "Forward");
    // The three shader levels start from the Forward pass, or from pass 0 if it is not found. The
    // mid and low passes replace it only where the shader has them.
    passIndices.fill(forward >= 0 ? forward : 0);
    if (cpu.shaderLod.useShaderLod) {
        if (int mid = PassOf(material.get(), "Forward_Mid"); mid >= 0) passIndices[1] = mid;
        if (int low = PassOf(material.get(), "Forward_Low"); low >= 0) passIndices[2] = low;
    }
    // A level without its own mesh keeps the full mesh, so a bucket of that level can still be
    // drawn.
    lodMeshes = {meshLod0, meshLod0, meshLod0};
    if (cpu.meshLod.useMeshLod) {
        if (meshLod1) lodMeshes[1] = meshLod1;
        if (meshLod2) lodMeshes[2] = meshLod2;
    }
}

// In a result, x above 0 means visible, y is the bucket number and z is 1 when the state changed.
// Index i counts from start, which makes it an index into instanceMatrices. The return value
// measures the work done: count for the scan, plus the cost of a repack if there was one.
int32_t TerrainDetailRendererCPU::OnCullingInvoke(Zemble::NativeList<Zemble::Vector3>& results, int32_t start, int32_t count) {
    // The sum is taken in 64 bits, so a large start plus count cannot wrap and slip through the
    // check.
    if (count <= 0 || int64_t(start) + count > results.Length() || start < 0) {
        Zemble::Debug::LogError(Zemble::Format("[TerrainDetailRendererCPU] cull error! {0} {1} {2}", results.Length(), start, count));
        return 0;
    }
    for (LodBucket& b : buckets) b.instances.clear();
    bool changed = false;
    for (int32_t i = 0; i < count; ++i) {
        const Zemble::Vector3 r = results[start + i];
        if (r.x > 0) buckets[size_t(std::clamp(int(r.y), 0, 8))].instances.push_back(i);
        // A change to invisible counts too: that instance must leave its batch.
        if (r.z == 1) changed = true;
    }
    return changed ? count + RebuildBatches() : count;
}

// Packs the buckets one after another, starting a new batch for each. With 600 visible instances
// in one bucket and the other eight empty, two batches hold 511 and 89 matrices, and the cost is 8
// + 2 * 600 = 1208.
int32_t TerrainDetailRendererCPU::RebuildBatches() {
    // Batches are kept for reuse, so their counts must go back to 0: matrices are appended at
    // batch.count. Entries from batchCount on are spare and are not drawn.
    for (auto& batch : batches) batch->count = 0;
    batchCount = 0;
    int32_t cost = 0;
    for (const LodBucket& bucket : buckets) {
        if (bucket.instances.empty()) {
            ++cost;
            continue;
        }
        const int32_t base = batchCount;
        int32_t current = -1;
        for (size_t k = 0; k < bucket.instances.size(); ++k) {
            const int32_t index = base + int32_t(k / MaxBatchSize);
            while (int32_t(batches.size()) <= index) batches.push_back(std::make_unique<BatchItem>());
            BatchItem& batch = *batches[size_t(index)];
            if (index != current) {
                current = index;
                ++batchCount;
                batch.meshLod = bucket.meshLod;
                batch.shaderLod = bucket.shaderLod;
            }
            const int32_t instance = bucket.instances[k];
            batch.matrices[size_t(batch.count++)] = size_t(instance) < instanceMatrices.size() ? instanceMatrices[size_t(instance)] : Zemble::Matrix4x4::identity;
            cost += 2;
        }
    }
    return cost;
}

void TerrainDetailRendererCPU::Draw(PipelineContext& context) {
    if (isDisposed || (context.terrainSetting && context.terrainSetting->detail.analyze.off) || (isDirty && !IsValid()) || batches.empty() ||
        batchCount <= 0)
        return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("TerrainDetail(CPUDriven)");
    SetupLightProbe();
    for (int32_t b = 0; b < batchCount; ++b) {
        const BatchItem& batch = *batches[size_t(b)];
        Zemble::Mesh* mesh = lodMeshes[size_t(batch.meshLod)].get();
        if (!mesh || batch.count <= 0) continue;
        cmd->DrawMeshInstanced(mesh, 0, material.get(), passIndices[size_t(batch.shaderLod)],
                               std::span<const Zemble::Matrix4x4>(batch.matrices.data(), size_t(batch.count)), batch.count, &propertyBlock);
    }
    ApplyEffects(*cmd);
    if (context.renderContext) context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
}

void TerrainDetailRendererCPU::Dispose() {
    // Despawn calls this and the destructor calls it again, so the second call must do nothing.
    if (isDisposed) return;
    isDisposed = true;
    // Unregistering keeps the culling from calling an observer that is being destroyed. The
    // terrain data may already be gone, and then there is nothing to unregister from.
    if (cullingHandle >= 0 && terrainData) terrainData->terrainDetailCullings.Unregister(cullingHandle);
    cullingHandle = -1;
}

} // namespace Vesk::Rendering::SRP::Terrain
