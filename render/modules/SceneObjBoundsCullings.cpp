#include "render/modules/SceneObjBoundsCullings.h"

#include <span>
#include <utility>

#include "platform/engine/jobs/Jobs.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/pipeline/Cameras.h"
#include "render/pipeline/EditorEventUtility.h"
#include "render/pipeline/Executers.h"
#include "render/pipeline/ModulesSetting.h"
#include "render/pipeline/PipelineContext.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
SceneObjBoundsCullings*& Shared() {
    static SceneObjBoundsCullings* instance = nullptr;
    return instance;
}
const std::function<void()>& EditorRelease() {
    static const std::function<void()> release = [] {
        if (Shared()) Shared()->ReleaseNativeData();
    };
    return release;
}
} // namespace

void SceneObjBoundsCullings::SceneObjCullingEntry::Clear() {
    target = nullptr;
    state = SlotState::Free;
    isVisible = true;
    notifiedVisible = true;
}

void SceneObjBoundsCullings::CullJob::Execute(int index) {
    const SceneObjJobInfo& info = std::as_const(cullingJobInfos)[index];
    if (info.maxDistance >= 0.0f) {
        const Zemble::Vector3 d = info.center - cameraPosition;
        if (d.x * d.x + d.y * d.y + d.z * d.z >= info.maxDistance * info.maxDistance) {
            results[index] = 0;
            return;
        }
    }
    results[index] = Culling::CPUCullingUtility::IntersectsFrustum(planes.AsReadOnlySpan(), info.center, info.extents) ? 1 : 0;
}

SceneObjBoundsCullings& SceneObjBoundsCullings::Instance() {
    if (!Shared()) {
        Shared() = new SceneObjBoundsCullings();
        Shared()->Initialize();
    }
    return *Shared();
}

void SceneObjBoundsCullings::ResetInstance() {
    SceneObjBoundsCullings* old = Shared();
    Shared() = nullptr;
    if (!old) return;
    Executers::Instance().RemoveExecuter(old);
    delete old;
}

SceneObjBoundsCullings::~SceneObjBoundsCullings() { ReleaseNativeData(); }

void SceneObjBoundsCullings::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    jobInfos = Zemble::NativeList<SceneObjJobInfo>(Zemble::Allocator::Persistent);
    results = Zemble::NativeArray<int32_t>(1024, Zemble::Allocator::Persistent);
    planes = Zemble::NativeArray<Zemble::Vector4>(6, Zemble::Allocator::Persistent);
    Executers::Instance().AddExecuter(this, true);
    EditorEventUtility::AddEditorUpdate(EditorRelease());
}

void SceneObjBoundsCullings::Dispose() {
    if (!isInitialized) return;
    isInitialized = false;
    ReleaseNativeData();
    Executers::Instance().RemoveExecuter(this);
    EditorEventUtility::RemoveEditorUpdate(EditorRelease());
}

void SceneObjBoundsCullings::ReleaseNativeData() {
    isJobScheduled = false;
    jobHandle.Complete();
    jobHandle = {};
    if (jobInfos.IsCreated()) jobInfos.Dispose();
    if (results.IsCreated()) results.Dispose();
    if (planes.IsCreated()) planes.Dispose();
}

int32_t SceneObjBoundsCullings::TakeFreeIndex() {
    if (freeIndices.empty()) return int32_t(entries.size());
    const int32_t index = freeIndices.back();
    freeIndices.pop_back();
    return index;
}

int32_t SceneObjBoundsCullings::AddCullingBounds(const Zemble::Vector3& center, const Zemble::Vector3& extents,
                                                 ICulling* target, float maxDistance) {
    const int32_t index = TakeFreeIndex();
    if (size_t(index) == entries.size()) entries.emplace_back();
    SceneObjCullingEntry& e = entries[size_t(index)];
    e.center = center;
    e.extents = extents;
    e.maxDistance = maxDistance;
    e.target = target;
    e.state = SlotState::Using;
    return index;
}

void SceneObjBoundsCullings::UpdateCullingBounds(int32_t index, const Zemble::Vector3& center,
                                                 const Zemble::Vector3& extents, float maxDistance) {
    if (index < 0 || size_t(index) >= entries.size()) return;
    SceneObjCullingEntry& e = entries[size_t(index)];
    e.center = center;
    e.extents = extents;
    e.maxDistance = maxDistance;
}

void SceneObjBoundsCullings::RemoveCullingBounds(int32_t index) {
    if (index < 0 || size_t(index) >= entries.size()) return;
    entries[size_t(index)].Clear();
    freeIndices.push_back(index);
}

void SceneObjBoundsCullings::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::CamerRenderEnd || !context.isMainCamera) return;
    const SceneObjBoundsCullingSetting fallback;
    const SceneObjBoundsCullingSetting& s =
        context.modulesSetting ? context.modulesSetting->sceneObjBoundsCullingSetting : fallback;
    if (!s.useBoundsCulling || !isInitialized) return;
    budget = s.budgetPerFrame;
    Cull(context);
}

void SceneObjBoundsCullings::Cull(PipelineContext& context) {
    if (isJobScheduled && !jobHandle.IsCompleted()) return;
    CollectResults();
    if (!GatherBatch()) return;
    planes.CopyFrom(std::span<const Zemble::Vector4>(Cameras::GetFrustumPlanes(context)));
    CullJob job;
    job.cullingJobInfos = jobInfos;
    job.planes = planes;
    job.cameraPosition = Cameras::GetCurrentCameraPosition();
    job.results = results;
    jobHandle = Zemble::Jobs::ScheduleParallelFor(job, jobInfos.Length(), 32);
    isJobScheduled = true;
}

bool SceneObjBoundsCullings::GatherBatch() {
    if (entries.empty() || !jobInfos.IsCreated()) return false;
    int32_t spend = budget;
    while (size_t(cursor) < entries.size()) {
        const int32_t index = cursor++;
        SceneObjCullingEntry& e = entries[size_t(index)];
        if (e.state != SlotState::Using) continue;
        const int32_t cost = Notify(e);
        e.state = SlotState::CullJobing;
        jobInfos.Add(SceneObjJobInfo{index, e.center, e.extents, e.maxDistance});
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

int32_t SceneObjBoundsCullings::Notify(SceneObjCullingEntry& e) {
    if (e.isVisible == e.notifiedVisible) return 0;
    e.notifiedVisible = e.isVisible;
    if (e.target) {
        if (e.isVisible) e.target->InVisible();
        else e.target->OutVisible();
    }
    return 0;
}

void SceneObjBoundsCullings::CollectResults() {
    if (!isJobScheduled) return;
    isJobScheduled = false;
    jobHandle.Complete();
    const int32_t n = jobInfos.Length();
    for (int32_t i = 0; i < n; ++i) {
        const SceneObjJobInfo& info = jobInfos[i];
        if (info.index < 0 || size_t(info.index) >= entries.size()) continue;
        SceneObjCullingEntry& e = entries[size_t(info.index)];
        // Entries removed or registered again meanwhile are not this job's any more.
        if (e.state != SlotState::CullJobing) continue;
        e.state = SlotState::Using;
        e.isVisible = results[i] == 1;
    }
    jobInfos.Clear();
}

} // namespace Vesk::Rendering::SRP::Modules
