/*
 * Decides whether registered boxes are large enough on screen to show, and tells their observers
 * when that changes. At the end of the main camera's rendering, Cull takes back a finished job,
 * continues the budgeted walk over the slots, and schedules the next job once the walk has passed
 * them all. Observers hear of a result only when a later walk reaches their slot. The shared
 * instance is built on first use and joins the frame executers and the editor update.
 */
#include "render/modules/BoundsCullings.h"

#include <span>
#include <utility>

#include "platform/engine/jobs/Jobs.h"
#include "render/modules/culling/CPUCullingUtility.h"
#include "platform/engine/render/Camera.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/EditorEventUtility.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/settings/ModulesSetting.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP::Modules {

namespace {
BoundsCullings*& Shared() {
    static BoundsCullings* instance = nullptr;
    return instance;
}
// One static function object, so adding and removing the hook pass the same one. It looks the
// instance up on each call and so does nothing after ResetInstance.
const std::function<void()>& EditorRelease() {
    static const std::function<void()> release = [] {
        if (Shared()) Shared()->ReleaseNativeData();
    };
    return release;
}
} // namespace

// Both flags return to true, so a reused slot starts out as visible and its new observer hears
// nothing until a job finds the box hidden. The Free state makes CollectResults ignore a result
// still under way for the old box.
void BoundsCullingEntry::Clear() {
    observer = nullptr;
    state = SlotState::Free;
    isVisible = true;
    notifiedVisible = true;
}

void BoundsCullings::CullJob::Execute(int index) {
    const BoundsJobInfo& info = std::as_const(cullingJobInfos)[index];
    const Zemble::Vector3 d = cameraPos - info.center;
    // Squared lengths avoid a root: with cullingNear 10, an offset of (8, 0, 8) gives 128 > 100
    // and is tested, while (6, 0, 6) gives 72 and stays visible whatever its size.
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
    // Taken off the executers before the delete, or they would keep a dangling pointer. The
    // destructor then waits for a running job.
    Executers::Instance().RemoveExecuter(old);
    delete old;
}

BoundsCullings::~BoundsCullings() { ReleaseNativeData(); }

void BoundsCullings::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    // Only a starting capacity: GatherBatch replaces the results when a batch outgrows them, so
    // 3000 gathered boxes lead to room for 6000.
    CreateNativeData(2048);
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
    ReleaseTableData();
}

// The returned index is the owner's handle until RemoveCullingBounds, after which the slot may
// serve another box. The observer is borrowed and must live as long as the registration.
int32_t BoundsCullings::AddCullingBounds(const Zemble::Vector3& center, const Zemble::Vector3& extents,
                                         float cullingNear, float screenSizeCulling, IBoundsCullingObserver* observer,
                                         int32_t observerIndex) {
    int32_t index = 0;
    BoundsCullingEntry& e = NewEntry(index);
    e.center = center;
    e.extents = extents;
    e.cullingNear = cullingNear;
    e.screenSizeCulling = screenSizeCulling;
    e.observer = observer;
    e.observerIndex = observerIndex;
    return index;
}

// A job under way keeps testing the values copied when the box was gathered; the new ones count
// from the next gathering.
void BoundsCullings::UpdateCullingBounds(int32_t index, const Zemble::Vector3& center,
                                         const Zemble::Vector3& extents, float cullingNear, float screenSizeCulling) {
    BoundsCullingEntry* e = EntryAt(index);
    if (!e) return;
    e->center = center;
    e->extents = extents;
    e->cullingNear = cullingNear;
    e->screenSizeCulling = screenSizeCulling;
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
    // Skips the frame rather than waiting, since the list and the results are in the job's use
    // until it completes.
    if (isJobScheduled && !jobHandle.IsCompleted()) return;
    // Comes before gathering because it clears the old batch. While a walk spans several frames no
    // job is scheduled, so this returns at once and the boxes gathered so far are kept.
    CollectResults();
    const bool ready = GatherBatch([this](BoundsCullingEntry& e) { return Notify(e); },
                                   [](int32_t index, const BoundsCullingEntry& e) {
                                       return BoundsJobInfo{index, e.center, e.extents, e.cullingNear, e.screenSizeCulling};
                                   });
    if (!ready) return;
    CullJob job;
    job.cullingJobInfos = jobInfos;
    job.cameraPos = Cameras::GetCurrentCameraPosition();
    job.fov = context.camera.get() ? context.camera->fieldOfView : 60.0f;
    job.results = results;
    jobHandle = Zemble::Jobs::ScheduleParallelFor(job, jobInfos.Length(), 32);
    isJobScheduled = true;
}

// The observer's answer is charged to the walk: with a budget of 1000 and notices costing 9 each,
// a box takes 10 and the walk stops after 100 boxes.
int32_t BoundsCullings::Notify(BoundsCullingEntry& e) {
    if (!TakeChange(e)) return 0;
    return e.observer ? e.observer->OnCullingInvoke(e.isVisible, e.observerIndex) : 0;
}

} // namespace Vesk::Rendering::SRP::Modules
