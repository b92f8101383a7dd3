/*
 * Declares the slot entry, the record copied from it for a job, and the culler that moves data
 * between them. An owner registers a box, keeps the index it gets, and updates and removes the box
 * by that index. Because the job reads copies, entries can change while it runs.
 */
#pragma once
// Screen-size culling of registered boxes beyond a near distance, for the main camera. Walks,
// budgets and the job work as in SceneObjBoundsCullings; owners are observers that answer what
// each notice cost.
#include <cstdint>
#include <vector>

#include "platform/engine/jobs/JobAccess.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/jobs/NativeList.h"
#include "platform/engine/math/Vector3.h"
#include "render/modules/BoundsCullingTable.h"
#include "render/modules/IBoundsCullingObserver.h"
#include "render/modules/SlotState.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP::Modules {

struct BoundsCullingEntry {
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
    float cullingNear = 0.0f;
    float screenSizeCulling = 0.0f;
    IBoundsCullingObserver* observer = nullptr;
    int32_t observerIndex = 0;
    SlotState state = SlotState::Free;
    // The latest job result; it differs from notifiedVisible until the walk reaches the slot and
    // tells the observer.
    bool isVisible = true;
    bool notifiedVisible = true;
    void Clear();
};

struct BoundsJobInfo {
    // The slot in entries, not the position in the batch: with slots 0 and 2 in use, the batch
    // positions 0 and 1 carry the indices 0 and 2.
    int32_t index = 0;
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
    float cullingNear = 0.0f;
    float screenSizeCulling = 0.0f;
};

class BoundsCullings : public IExecute, public BoundsCullingTable<BoundsCullingEntry, BoundsJobInfo> {
public:
    using BoundsCullingEntry = Modules::BoundsCullingEntry;
    using BoundsJobInfo = Modules::BoundsJobInfo;

    // Each index writes only its own result, so the parallel calls share no output.
    struct CullJob {
        Zemble::NativeList<BoundsJobInfo> cullingJobInfos;
        Zemble::Vector3 cameraPos;
        float fov = 60.0f;  // degrees
        Zemble::NativeArray<int32_t> results;
        void Declare(Zemble::JobAccess& access) const { access.Read(cullingJobInfos).Write(results); }
        void Execute(int index);
    };

    static BoundsCullings& Instance();
    static void ResetInstance();

    bool isInitialized = false;

    ~BoundsCullings() override;

    void Initialize();
    void Dispose();
    // Waits for a running job before freeing its arrays; the registered entries stay.
    void ReleaseNativeData();

    int32_t AddCullingBounds(const Zemble::Vector3& center, const Zemble::Vector3& extents, float cullingNear,
                             float screenSizeCulling, IBoundsCullingObserver* observer, int32_t observerIndex);
    void UpdateCullingBounds(int32_t index, const Zemble::Vector3& center, const Zemble::Vector3& extents,
                             float cullingNear, float screenSizeCulling);

    void Execute(ProcessStep step, PipelineContext& context) override;
    void Cull(PipelineContext& context);

private:
    int32_t Notify(BoundsCullingEntry& entry);
};

} // namespace Vesk::Rendering::SRP::Modules
