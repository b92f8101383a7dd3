/*
 * Tells registered targets when their boxes enter or leave the main camera's view. Execute reacts
 * to the end of the main camera's rendering and calls Cull, which collects the finished job's
 * results, gathers the entries and schedules the next job. Notify passes changes on during the
 * gathering, so a target hears of a change later than the frame whose planes were tested. The
 * shared instance registers itself as an executer, and its native memory must outlive any job that
 * uses it.
 */
#include "render/modules/SceneObjBoundsCullings.h"

#include <span>
#include <utility>

#include "platform/engine/jobs/Jobs.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/EditorEventUtility.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
SceneObjBoundsCullings*& Shared() {
    static SceneObjBoundsCullings* instance = nullptr;
    return instance;
}
// One static function object serves both AddEditorUpdate and RemoveEditorUpdate. It looks up
// Shared() on each call instead of capturing an instance, so it does nothing after ResetInstance
// has cleared the pointer.
const std::function<void()>& EditorRelease() {
    static const std::function<void()> release = [] {
        if (Shared()) Shared()->ReleaseNativeData();
    };
    return release;
}
} // namespace

// Both flags return to true together, so a reused slot starts as visible with no difference left
// to report. The box and distance keep their old values until AddCullingBounds overwrites them.
void SceneObjCullingEntry::Clear() {
    target = nullptr;
    state = SlotState::Free;
    isVisible = true;
    notifiedVisible = true;
}

void SceneObjBoundsCullings::CullJob::Execute(int index) {
    const SceneObjJobInfo& info = std::as_const(cullingJobInfos)[index];
    if (info.maxDistance >= 0.0f) {
        const Zemble::Vector3 d = info.center - cameraPosition;
        // Squared lengths avoid a square root. The distance runs to the box centre, and the limit
        // itself is culled: a centre offset by (6, 8, 0) gives 100, which is out for a maxDistance
        // of 10. A limit of 0 therefore culls the box at any distance.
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
    // The pointer is cleared before the deletion, so Shared() does not return a dying instance.
    Shared() = nullptr;
    if (!old) return;
    Executers::Instance().RemoveExecuter(old);
    delete old;
}

SceneObjBoundsCullings::~SceneObjBoundsCullings() { ReleaseNativeData(); }

void SceneObjBoundsCullings::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    CreateNativeData(1024);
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
    ReleaseTableData();
    if (planes.IsCreated()) planes.Dispose();
}

int32_t SceneObjBoundsCullings::AddCullingBounds(const Zemble::Vector3& center, const Zemble::Vector3& extents,
                                                 ICulling* target, float maxDistance) {
    int32_t index = 0;
    SceneObjCullingEntry& e = NewEntry(index);
    e.center = center;
    e.extents = extents;
    e.maxDistance = maxDistance;
    e.target = target;
    return index;
}

void SceneObjBoundsCullings::UpdateCullingBounds(int32_t index, const Zemble::Vector3& center,
                                                 const Zemble::Vector3& extents, float maxDistance) {
    SceneObjCullingEntry* e = EntryAt(index);
    // An index without an entry is ignored.
    if (!e) return;
    e->center = center;
    e->extents = extents;
    e->maxDistance = maxDistance;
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
    // The running job still uses the planes, infos and results, so nothing below may touch them
    // until it completes.
    if (isJobScheduled && !jobHandle.IsCompleted()) return;
    CollectResults();
    const bool ready = GatherBatch([this](SceneObjCullingEntry& e) { return Notify(e); },
                                   [](int32_t index, const SceneObjCullingEntry& e) {
                                       // The job gets its own copy of the box, so a later
                                       // UpdateCullingBounds changes the entry and not the running
                                       // test.
                                       return SceneObjJobInfo{index, e.center, e.extents, e.maxDistance};
                                   });
    if (!ready) return;
    planes.CopyFrom(std::span<const Zemble::Vector4>(Cameras::GetFrustumPlanes(context)));
    CullJob job;
    job.cullingJobInfos = jobInfos;
    job.planes = planes;
    job.cameraPosition = Cameras::GetCurrentCameraPosition();
    job.results = results;
    jobHandle = Zemble::Jobs::ScheduleParallelFor(job, jobInfos.Length(), 32);
    isJobScheduled = true;
}

int32_t SceneObjBoundsCullings::Notify(SceneObjCullingEntry& e) {
    // TakeChange comes first in the condition, so it runs for entries without a target as well.
    if (!TakeChange(e) || !e.target) return 0;
    // InVisible is the call for a box that came into view, and OutVisible the one for a box that
    // left it.
    if (e.isVisible) e.target->InVisible();
    else e.target->OutVisible();
    return 0;
}

} // namespace Vesk::Rendering::SRP::Modules
