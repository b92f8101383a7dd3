/*
 * Runs detail culling as a cycle spread over frames: Cull rebuilds the instance lists if
 * registrations changed, waits without blocking for the running job, delivers its results slot by
 * slot, then schedules the next job. The results list is both the job's output and its memory of
 * the previous pass, so the job and the delivery must not overlap. isJobPending guards that, and
 * deliveryCursor carries an unfinished delivery into the next frame.
 */
#include "render/modules/terrain/TerrainDetailCullings.h"

#include <array>
#include <utility>

#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/Camera.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/modules/culling/CullingCamera.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/TerrainSetting.h"

namespace Vesk::Rendering::SRP::Terrain {

int32_t CullJob::GetLodIndex(float d, const Zemble::Vector2& meshLod, const Zemble::Vector2& shaderLod) {
    // The far limit is tested first, as a distance beyond it passes the near one too. With mesh
    // limits 20 and 50, shader limits 10 and 30 and d = 35, m is 1 and s is 2, which gives bucket
    // 5.
    const int32_t m = d >= meshLod.y ? 2 : d >= meshLod.x ? 1 : 0;
    const int32_t s = d >= shaderLod.y ? 2 : d >= shaderLod.x ? 1 : 0;
    return m * 3 + s;
}

// (visible, bucket, changed against the previous result).
inline Zemble::Vector3 CullJob::Cull(const DetailInstance& instance, std::span<const Zemble::Vector4> frustum,
                                     const Zemble::Vector3& previous) const {
    const float d = Zemble::Vector3::Distance(instance.center, cameraPos);
    float visible = 0.0f;
    // Distance is measured to the instance's center, and an instance exactly at maxDistance is
    // culled.
    if (d < maxDistance && Culling::CPUCullingUtility::IntersectsFrustum(frustum, instance.center, instance.extents)) {
        visible = 1.0f;
        if (useSizeCull && d > cullingNear)
            visible = Culling::CPUCullingUtility::IsScreenSizeVisible(cameraPos, fov, instance.center, instance.extents, cullSize) ? 1.0f : 0.0f;
    }
    const float bucket = float(GetLodIndex(d, meshLodDistance, shaderLodDistance));
    // A new bucket counts as a change even if the instance stays invisible.
    const float changed = previous.x == visible && previous.y == bucket ? 0.0f : 1.0f;
    return Zemble::Vector3(visible, bucket, changed);
}

void CullJob::Execute(int i) {
    const DetailInstance instance = detailInfos[i];
    // Taking the first six requires that planes holds at least six entries.
    const std::span<const Zemble::Vector4> p = planes.AsReadOnlySpan().first(6);
    const Zemble::Vector3 previous = resultList[i];
    resultList[i] = Cull(instance, p, previous);
}

void CullJob::ExecuteBatch(int begin, int end) {
    // A container missing or too short: index by index, which reports it as Execute does.
    if (!detailInfos.IsCreated() || !resultList.IsCreated() || end > detailInfos.Length() || end > resultList.Length()) {
        for (int i = begin; i < end; ++i) Execute(i);
        return;
    }
    const std::span<const DetailInstance> in = std::as_const(detailInfos).AsReadOnlySpan();
    const std::span<Zemble::Vector3> out = resultList.AsSpan();
    const std::span<const Zemble::Vector4> p = planes.AsReadOnlySpan().first(6);
    // The old result is read before it is overwritten, and an index touches only its own element,
    // so batches can run side by side.
    for (int i = begin; i < end; ++i) out[size_t(i)] = Cull(in[size_t(i)], p, out[size_t(i)]);
}

TerrainDetailCullings::~TerrainDetailCullings() { Dispose(); }

void TerrainDetailCullings::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    isDisposed = false;
    results = Zemble::NativeList<Zemble::Vector3>(Zemble::Allocator::Persistent);
    instances = Zemble::NativeList<DetailInstance>(Zemble::Allocator::Persistent);
    frustumPlanes = Zemble::NativeArray<Zemble::Vector4>(6, Zemble::Allocator::Persistent);
    // Slots survive Dispose, so after a new Initialize the empty lists have to be refilled from
    // them.
    isDirty = true;
}

int32_t TerrainDetailCullings::Register(const std::vector<Zemble::Vector3>& positions, const Zemble::Vector3& extents,
                                        ITerrainDetailObserver* observer) {
    // The first inactive slot is reused, otherwise one is appended. The returned index stays valid
    // until Unregister. Only the address of positions is kept, so the vector must outlive the
    // registration, and its contents are read again only when the lists are rebuilt.
    size_t index = 0;
    while (index < slots.size() && slots[index].isActive) ++index;
    if (index == slots.size()) slots.emplace_back();
    slots[index] = ObserverSlot{observer, &positions, extents, 0, 0, true};
    isDirty = true;
    return int32_t(index);
}

void TerrainDetailCullings::Unregister(int32_t index) {
    if (index < 0 || size_t(index) >= slots.size()) return;
    // The slot is emptied rather than erased, because erasing would shift the indices other
    // observers hold. An index out of range, such as -1, is ignored.
    slots[size_t(index)].isActive = false;
    slots[size_t(index)].observer = nullptr;
    slots[size_t(index)].positions = nullptr;
    isDirty = true;
}

void TerrainDetailCullings::Cull(PipelineContext& context) {
    if (!isInitialized || isDisposed) return;
    if (isDirty) {
        isDirty = false;
        // A running job still uses both lists, so it must finish before they are cleared.
        if (isJobPending) {
            isJobPending = false;
            jobHandle.Complete();
        }
        instances.Clear();
        results.Clear();
        int32_t total = 0;
        for (size_t s = 0; s < slots.size(); ++s) {
            ObserverSlot& slot = slots[s];
            if (!slot.isActive || !slot.positions) continue;
            // Each active slot gets a contiguous run in the lists: slots with 3 and 5 positions
            // start at 0 and 3, and the total becomes 8.
            slot.start = total;
            slot.count = int32_t(slot.positions->size());
            total += slot.count;
            for (const Zemble::Vector3& p : *slot.positions) {
                instances.Add(DetailInstance{int32_t(s), p, slot.extents});
                // A visible value of -1 equals neither 0 nor 1, so the first job marks the
                // instance as changed.
                results.Add(Zemble::Vector3(-1, 0, 1));
            }
        }
    }
    if (instances.Length() == 0) return;
    if (isJobPending) {
        // A job still running is left alone and this frame delivers nothing.
        if (!jobHandle.IsCompleted()) return;
        isJobPending = false;
        jobHandle.Complete();
    }
    const CpuSetting cpu = context.terrainSetting ? context.terrainSetting->detail.cpuSetting : CpuSetting{};
    deliveryBudget = cpu.maxStrideCost;
    while (deliveryCursor < int32_t(slots.size())) {
        ObserverSlot& slot = slots[size_t(deliveryCursor++)];
        if (slot.isActive && slot.observer) deliveryBudget -= slot.observer->OnCullingInvoke(results, slot.start, slot.count);
        // Checked after the slot was served, so one expensive observer can overdraw the budget but
        // still makes progress. With a budget of 100 and costs of 60 and 50, the loop stops after
        // the second slot and the third waits for the next frame.
        if (deliveryBudget < 1) break;
    }
    // No new job starts until the last slot was passed, as it would overwrite results not yet
    // delivered.
    if (deliveryCursor < int32_t(slots.size())) return;
    deliveryCursor = 0;

    std::array<Zemble::Vector4, 6> planes{};
    Zemble::Vector3 position;
    if (Culling::CullingCamera::UsesMainCamera(context)) {
        Zemble::Camera* main = Cameras::GetMainCamera();
        CameraUtility::GetFrustumPlanes(*main, planes);
        position = Cameras::GetCameraPosition(main);
    } else {
        Cameras::CopyFrustumPlanes(context, planes);
        position = Cameras::GetCurrentCameraPosition();
    }
    // The job outlives this call, so it reads the planes from the persistent array and not from
    // the local one.
    for (int i = 0; i < 6; ++i) frustumPlanes[i] = planes[size_t(i)];
    CullJob job;
    job.resultList = results;
    job.detailInfos = instances;
    job.cameraPos = position;
    job.planes = frustumPlanes;
    job.maxDistance = cpu.densityCulling.distance.max;
    job.meshLodDistance = Zemble::Vector2(cpu.meshLod.cameraDistance.min, cpu.meshLod.cameraDistance.max);
    job.shaderLodDistance = Zemble::Vector2(cpu.shaderLod.cameraDistance.min, cpu.shaderLod.cameraDistance.max);
    job.useSizeCull = cpu.sizeCulling.useSizeCulling;
    job.cullingNear = cpu.sizeCulling.cullingNear;
    job.cullSize = cpu.sizeCulling.screenSizeCulling;
    job.fov = context.camera.get() ? context.camera->fieldOfView : 60.0f;
    jobHandle = Zemble::Jobs::ScheduleParallelFor(job, instances.Length(), kBatchSize);
    isJobPending = true;
}

void TerrainDetailCullings::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    isDisposed = true;
    // The job must end before the containers it reads and writes are freed.
    if (isJobPending) {
        isJobPending = false;
        jobHandle.Complete();
    }
    if (results.IsCreated()) results.Dispose();
    if (instances.IsCreated()) instances.Dispose();
    if (frustumPlanes.IsCreated()) frustumPlanes.Dispose();
}

} // namespace Vesk::Rendering::SRP::Terrain
