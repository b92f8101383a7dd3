/*
 * Runs patch culling as a parallel job and afterwards packs its per-patch results into draw
 * counts, id lists and levels on the calling thread. Schedule starts the job and Complete waits
 * for it; the arrays handed over must stay alive in between. Packing serially lets the counters be
 * plain integers.
 */
#include "render/modules/terrain/TerrainPatchCulling.h"

#include "platform/engine/jobs/Jobs.h"
#include "render/modules/terrain/TerrainCore.h"

namespace Vesk::Rendering::SRP::Terrain {

void TerrainPatchCulling::Schedule() {
    if (!visiblePatches.IsCreated() || visiblePatches.Length() != patchCount) {
        if (visiblePatches.IsCreated()) visiblePatches.Dispose();
        visiblePatches = Zemble::NativeArray<VisiblePatch>(patchCount, Zemble::Allocator::Persistent);
    }
    jobHandle.Complete();
    PatchCullingJob job;
    job.cameraPosition = cameraPosition;
    job.patchSize = patchSize;
    job.useBakeInfo = useBakeInfo;
    job.terrainPosition = terrainPosition;
    job.meshLodCount = meshLodCount;
    job.keywordMask = keywordMask;
    job.frustumPlanes = frustumPlanes;
    job.patchPositions = patchPositions;
    job.patchHeightRanges = patchHeightRanges;
    job.bakeInfos = bakeInfos;
    job.meshLodTable = meshLodTable;
    job.shaderLodTable = shaderLodTable;
    job.visiblePatches = visiblePatches;
    jobHandle = Zemble::Jobs::ScheduleParallelFor(job, patchCount, kBatchSize);
    isJobPending = true;
}

void TerrainPatchCulling::Complete() {
    // Makes repeated calls harmless: a second Collect would count the same patches again.
    if (!isJobPending) return;
    isJobPending = false;
    jobHandle.Complete();
    Collect();
}

void TerrainPatchCulling::Collect() {
    constexpr int32_t perDraw = TerrainCore::MaxPatchVectorsPerDraw;
    for (int32_t p = 0; p < patchCount; ++p) {
        const VisiblePatch v = visiblePatches[p];
        if (v.patchIndex == -1) continue;
        // Counts are added to, so they must be zero before Collect. The sixth visible patch of
        // draw 9 raises drawArgs[46] from 5 to 6 and lands in that draw's vector 1, component 1.
        uint32_t& count = drawArgs[5 * v.drawIndex + 1];
        const uint32_t n = count++;
        drawPatchIds[v.drawIndex * perDraw + int32_t(n / 4)][int(n % 4)] = p;
        // Indexed by patch, not by draw slot: patch 10 is vector 2, component 2.
        patchLevels[p / 4][p % 4] = v.level;
    }
}

void TerrainPatchCulling::Dispose() {
    // A pending job is finished and collected first, so the output arrays must still exist here.
    Complete();
    if (visiblePatches.IsCreated()) visiblePatches.Dispose();
    visiblePatches = {};
}

} // namespace Vesk::Rendering::SRP::Terrain
