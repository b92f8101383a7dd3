#include "render/modules/BoundsCullings.h"

#include <span>
#include <utility>

#include "platform/engine/jobs/Jobs.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "platform/engine/render/Camera.h"
#include "render/pipeline/Cameras.h"
#include "render/pipeline/EditorEventUtility.h"
#include "render/pipeline/Executers.h"
#include "render/pipeline/ModulesSetting.h"
#include "render/pipeline/PipelineContext.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
BoundsCullings*& Shared() {
    static BoundsCullings* instance = nullptr;
    return instance;
}
const std::function<void()>& EditorRelease() {
    static const std::function<void()> release = [] {
        if (Shared()) Shared()->ReleaseNativeData();
    };
    return release;
}
} // namespace

void BoundsCullings::BoundsCullingEntry::Clear() {
    observer = nullptr;
    state = SlotState::Free;
    isVisible = true;
    notifiedVisible = true;
}

void BoundsCullings::CullJob::Execute(int index) {
    const BoundsJobInfo& info = std::as_const(cullingJobInfos)[index];
    const Zemble::Vector3 d = cameraPos - info.center;
    if (d.x * d.x + d.y * d.y + d.z * d.z > info.cullingNear * info.cullingNear) {
        results[index] = Culling::CPUCullingUtility::IsScreenSizeVisible(cameraPos, fov, info.center, info.extents,
                                                                          info.screenSizeCulling) ? 1 : 0;
        return;
    }
    results[index] = 1;
}

BoundsCullings& BoundsCullings::Instance() {
    if (!Shared()) {
        Shared() = new BoundsCullings();
        Shared()->Initialize();
    }
    return *Shared();
}

void BoundsCullings::ResetInstance() {
    BoundsCullings* old = Shared();
    Shared() = nullptr;
    if (!old) return;
    Executers::Instance().RemoveExecuter(old);
    delete old;
}

BoundsCullings::~BoundsCullings() { ReleaseNativeData(); }

void BoundsCullings::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    jobInfos = Zemble::NativeList<BoundsJobInfo>(Zemble::Allocator::Persistent);
    results = Zemble::NativeArray<int32_t>(2048, Zemble::Allocator::Persistent);
    Executers::Instance().AddExecuter(this, true);
    EditorEventUtility::AddEditorUpdate(EditorRelease());
}

void BoundsCullings::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    ReleaseNativeData();
    Executers::Instance().RemoveExecuter(this);
    EditorEventUtility::RemoveEditorUpdate(EditorRelease());
}

void BoundsCullings::ReleaseNativeData() {
    isJobScheduled = false;
    jobHandle.Complete();
    jobHandle = {};
    if (jobInfos.IsCreated()) jobInfos.Dispose();
    if (results.IsCreated()) results.Dispose();
}

int32_t BoundsCullings::TakeFreeIndex() {
    if (freeIndices.empty()) return int32_t(entries.size());
    const int32_t index = freeIndices.back();
    freeIndices.pop_back();
    return index;
}

int32_t BoundsCullings::AddCullingBounds(const Zemble::Vector3& center, const Zemble::Vector3& extents,
                                         float cullingNear, float screenSizeCulling, IBoundsCullingObserver* observer,
                                         int32_t observerIndex) {
    const int32_t index = TakeFreeIndex();
    if (size_t(index) == entries.size()) entries.emplace_back();
    BoundsCullingEntry& e = entries[size_t(index)];
    e.center = center;
    e.extents = extents;
    e.cullingNear = cullingNear;
    e.screenSizeCulling = screenSizeCulling;
    e.observer = observer;
    e.observerIndex = observerIndex;
    e.state = SlotState::Using;
    return index;
}

void BoundsCullings::UpdateCullingBounds(int32_t index, const Zemble::Vector3& center,
                                         const Zemble::Vector3& extents, float cullingNear, float screenSizeCulling) {
    if (index < 0 || size_t(index) >= entries.size()) return;
    BoundsCullingEntry& e = entries[size_t(index)];
    e.center = center;
    e.extents = extents;
    e.cullingNear = cullingNear;
    e.screenSizeCulling = screenSizeCulling;
}

void BoundsCullings::RemoveCullingBounds(int32_t index) {
    if (index < 0 || size_t(index) >= entries.size()) return;
    entries[size_t(index)].Clear();
    freeIndices.push_back(index);
}

void BoundsCullings::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRenderEnd || !context.isMainCamera) return;
    const BoundsCullingSetting fallback;
    const BoundsCullingSetting& s = context.modulesSetting ? context.modulesSetting->boundsCPUCulling : fallback;
    if (!s.useBoundsCpuCulling || !isInitialized) return;
    budget = s.budgetPerFrame;
    Cull(context);
}

void BoundsCullings::Cull(PipelineContext& context) {
    if (isJobScheduled && !jobHandle.IsCompleted()) return;
    CollectResults();
    if (!GatherBatch()) return;
    CullJob job;
    job.cullingJobInfos = jobInfos;
    job.cameraPos = Cameras::GetCurrentCameraPosition();
    job.fov = context.camera ? context.camera->fieldOfView : 60.0f;
    job.results = results;
    jobHandle = Zemble::Jobs::ScheduleParallelFor(job, jobInfos.Length(), 32);
    isJobScheduled = true;
}

bool BoundsCullings::GatherBatch() {
    if (entries.empty() || !jobInfos.IsCreated()) return false;
    int32_t spend = budget;
    while (size_t(cursor) < entries.size()) {
        const int32_t index = cursor++;
        BoundsCullingEntry& e = entries[size_t(index)];
        if (e.state != SlotState::Using) continue;
        const int32_t cost = Notify(e);
        e.state = SlotState::CullJobing;
        jobInfos.Add(BoundsJobInfo{index, e.center, e.extents, e.cullingNear, e.screenSizeCulling});
        // The entry that exhausts the budget is still gathered.
        if (spend - cost - 1 < 1) break;
        spend = spend - cost - 1;
    }
    if (!results.IsCreated() || results.Length() < jobInfos.Length()) {
        if (results.IsCreated()) results.Dispose();
        results = Zemble::NativeArray<int32_t>(jobInfos.Length() * 2, Zemble::Allocator::Persistent);
    }
    if (size_t(cursor) < entries.size()) return false;
    cursor = 0;
    return true;
}

int32_t BoundsCullings::Notify(BoundsCullingEntry& e) {
    if (e.isVisible == e.notifiedVisible) return 0;
    e.notifiedVisible = e.isVisible;
    return e.observer ? e.observer->OnCullingInvoke(e.isVisible, e.observerIndex) : 0;
}

void BoundsCullings::CollectResults() {
    if (!isJobScheduled) return;
    isJobScheduled = false;
    jobHandle.Complete();
    const int32_t n = jobInfos.Length();
    for (int32_t i = 0; i < n; ++i) {
        const BoundsJobInfo& info = jobInfos[i];
        if (info.index < 0 || size_t(info.index) >= entries.size()) continue;
        BoundsCullingEntry& e = entries[size_t(info.index)];
        // Entries removed or registered again meanwhile are not this job's any more.
        if (e.state != SlotState::CullJobing) continue;
        e.state = SlotState::Using;
        e.isVisible = results[i] == 1;
    }
    jobInfos.Clear();
}

} // namespace Vesk::Rendering::SRP::Modules
