/*
 * Measures the renderers' screen sizes in a job and turns the results into visibility and mesh
 * levels on the main thread. Cull acts for the main camera only: it starts a job, or takes a
 * finished one by swapping two size buffers, and then applies the front buffer. A job is given the
 * buffer that is not being applied, and one job runs at a time. The native arrays live from Init
 * until ReleaseNative, after which Cull does nothing.
 */
#include "render/modules/lod/SceneLODCullingCPU.h"

#include <algorithm>

#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/Camera.h"
#include "render/modules/lod/ScreenSizeJob.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/settings/LodSetting.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/driver/QualitySettingOverride.h"

namespace Vesk::Rendering::SRP::LOD {

SceneLODCullingCPU::SceneLODCullingCPU(Zemble::GameObject* root, SceneLODsData* data, SceneLodMeshPool* meshPool)
    : SceneLodCulling(root, data, meshPool) {
    Init();
}

SceneLODCullingCPU::~SceneLODCullingCPU() { ReleaseNative(); }

void SceneLODCullingCPU::Init() {
    const int n = data ? int(data->transformPaths.size()) : 0;
    screenSizes.clear();
    screenSizes.emplace_back(n, Zemble::Allocator::Persistent);
    screenSizes.emplace_back(n, Zemble::Allocator::Persistent);
    // The front buffer is applied before the first job ends, so it starts with a size of 1 instead
    // of 0, which would fall below a positive cull size.
    for (float& v : screenSizes[0].AsSpan()) v = 1.0f;
    for (float& v : screenSizes[1].AsSpan()) v = 0.0f;
    std::vector<CullingBounds> boxes;
    renderers.clear();
    const bool built = BuildRenderers(renderers, boxes);
    bounds = Zemble::NativeArray<CullingBounds>(std::span<const CullingBounds>(boxes), Zemble::Allocator::Persistent);
    cornerOffsets = Zemble::NativeArray<Zemble::Vector3>(8, Zemble::Allocator::Persistent);
    int k = 0;
    // The z sign changes fastest: entry 0 is (-1,-1,-1), entry 1 is (-1,-1,1) and entry 7 is
    // (1,1,1).
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) cornerOffsets[k++] = Zemble::Vector3(x, y, z);
    planes = Zemble::NativeArray<Zemble::Vector4>(6, Zemble::Allocator::Persistent);
    // Comes last, so that the arrays exist when they are released; isReleased then keeps Cull from
    // running.
    if (!built) Dispose();
}

void SceneLODCullingCPU::Cull(PipelineContext& context) {
    if (!context.isMainCamera || isReleased || !context.camera.get()) return;
    if (!jobRunning) {
        Schedule(context);
    } else if (jobHandle.IsCompleted()) {
        // A call that takes a result starts no new job; that is left to a later main-camera call,
        // subject to the delay.
        jobHandle.Complete();
        jobRunning = false;
        frontBuffer = 1 - frontBuffer;
    }
    ApplyFrontBuffer(context);
}

void SceneLODCullingCPU::Schedule(PipelineContext& context) {
    const int32_t delay = context.lodSetting ? context.lodSetting->cpuCullingSetting.jobDelayFrame : 0;
    // A delay of 2 skips two calls: the counter returns at 1 and 2, then passes at 3 and is reset
    // to 0.
    if (delay > 0) {
        ++delayCounter;
        if (delay >= delayCounter) return;
    }
    delayCounter = 0;
    // Nothing to measure: a job over no renderers would only flip empty buffers.
    if (bounds.Length() == 0) return;
    const Zemble::Camera& camera = *context.camera.get();
    std::array<Zemble::Vector4, 6> p{};
    CameraUtility::GetFrustumPlanes(camera, p);
    // Cull gets here only while no job is running, so the planes can be overwritten in place.
    planes.CopyFrom(std::span<const Zemble::Vector4>(p));
    ScreenSizeJob job;
    job.screenSizeList = screenSizes[size_t(1 - frontBuffer)];
    job.AggressiveExtentArray = cornerOffsets;
    job.boundsList = bounds;
    job.cameraVPMatrix = CameraUtility::GetCPUViewProjectionMatrix(camera);
    job.planes = planes;
    job.cameraPos = camera.transform()->position();
    job.minDistance = QualitySettingOverride::GetSceneLODOverrideMinDistance();
    job.maxDistance = QualitySettingOverride::GetSceneLODOverrideMaxDistance();
    job.fov = camera.fieldOfView;
    job.useEvalute = useEvaluate;
    jobHandle = Zemble::Jobs::ScheduleParallelFor(job, bounds.Length(), 32);
    jobRunning = true;
}

void SceneLODCullingCPU::ApplyFrontBuffer(PipelineContext& context) {
    const int32_t count = int32_t(renderers.size());
    if (count == 0) return;
    const CpuCullingSetting fallback;
    const CpuCullingSetting& s = context.lodSetting ? context.lodSetting->cpuCullingSetting : fallback;
    int32_t per = std::min(s.updateSceneObjPerFrame, count);
    // A budget below 1 means the whole list: with 100 renderers, 30 handles up to 30 visible ones
    // per call and 0 handles up to 100.
    if (per < 1) per = count;
    const Zemble::NativeArray<float>& front = screenSizes[size_t(frontBuffer)];
    int32_t processed = 0;
    // Hidden or skipped renderers cost a visit but no budget, and the visits end after one round,
    // so a mostly hidden scene cannot keep this looping.
    for (int32_t visits = 0; visits < count && processed < per; ++visits) {
        if (applyCursor >= count || applyCursor < 0) applyCursor = 0;
        LODRenderer& r = renderers[size_t(applyCursor)];
        ++applyCursor;
        if (applyCursor >= count) applyCursor = 0;
        // A renderer whose objects are gone is passed over.
        if (r.IsInvalid() || r.index >= front.Length()) continue;
        const float x = front[r.index];
        if (x < 0.0f) {
            r.SetVisible(false);
            continue;
        }
        const SceneMeshInfo* info = data ? data->GetMeshInfo(r.index) : nullptr;
        if (!info) continue;
        // A cull size of 0.02 with a factor of 1.5 hides the renderer below 0.03.
        if (x < info->cullScreenSize * s.cullMulFactor) {
            r.SetVisible(false);
            continue;
        }
        r.SetVisible(true);
        ++processed;
        const int32_t level = info->GetLodLevel(x * s.screenSizeMulFactor);
        if (level == r.lodLevel) continue;
        if (level == 0) {
            SetRendererMesh(&r, r.originalMesh.get(), 0);
            continue;
        }
        // If the pool has another level, that one is shown while the wanted one is requested; if
        // it has none, the original mesh stands in. The last argument of RequestMesh tells the two
        // cases apart.
        const auto found = meshPool ? meshPool->TryGetMesh(info->key, level) : SceneLodMeshPool::Found{};
        if (found.found) {
            SetRendererMesh(&r, found.mesh, found.foundLevel);
            if (found.foundLevel != level) meshPool->RequestMesh(*info, level, true);
        } else {
            SetRendererMesh(&r, r.originalMesh.get(), 0);
            if (meshPool) meshPool->RequestMesh(*info, level, false);
        }
    }
}

void SceneLODCullingCPU::Restore() {
    ShowAll(renderers);
    RestoreOriginalMeshes(renderers);
}

void SceneLODCullingCPU::Dispose() {
    ReleaseNative();
    screenSizes.clear();
    renderers.clear();
}

void SceneLODCullingCPU::ReleaseNative() {
    if (isReleased) return;
    isReleased = true;
    // The running job still uses these arrays, so it must end before they are freed. isReleased is
    // already set, which turns the destructor's call after Dispose into a no-op.
    if (jobRunning) {
        jobHandle.Complete();
        jobRunning = false;
    }
    if (bounds.IsCreated()) bounds.Dispose();
    if (planes.IsCreated()) planes.Dispose();
    if (cornerOffsets.IsCreated()) cornerOffsets.Dispose();
    for (auto& a : screenSizes)
        if (a.IsCreated()) a.Dispose();
}

} // namespace Vesk::Rendering::SRP::LOD
