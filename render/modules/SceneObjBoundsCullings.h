#pragma once
// Frustum and distance culling of registered boxes for the main camera. The main thread walks
// the entries under a per-frame budget (telling owners what the last job found); a completed
// walk hands every gathered box to one parallel job, whose results are read on a later frame.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/jobs/JobAccess.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/jobs/NativeList.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "render/modules/BoundsCullingTable.h"
#include "render/modules/ICulling.h"
#include "render/modules/SlotState.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP::Modules {

struct SceneObjCullingEntry {
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
    float maxDistance = -1.0f;  // negative: no distance limit
    ICulling* target = nullptr;
    SlotState state = SlotState::Free;
    bool isVisible = true;
    bool notifiedVisible = true;
    void Clear();
};

struct SceneObjJobInfo {
    int32_t index = 0;
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
    float maxDistance = -1.0f;
};

class SceneObjBoundsCullings : public IExecute, public BoundsCullingTable<SceneObjCullingEntry, SceneObjJobInfo> {
public:
    using SceneObjCullingEntry = Modules::SceneObjCullingEntry;
    using SceneObjJobInfo = Modules::SceneObjJobInfo;

    struct CullJob {
        Zemble::NativeList<SceneObjJobInfo> cullingJobInfos;
        Zemble::NativeArray<Zemble::Vector4> planes;
        Zemble::Vector3 cameraPosition;
        Zemble::NativeArray<int32_t> results;
        void Declare(Zemble::JobAccess& access) const {
            access.Read(cullingJobInfos).Read(planes).Write(results);
        }
        void Execute(int index);
    };

    static SceneObjBoundsCullings& Instance();
    // Drops the shared instance (tests, restart): its job is waited for and its memory freed.
    static void ResetInstance();

    bool isInitialized = false;
    Zemble::NativeArray<Zemble::Vector4> planes;

    ~SceneObjBoundsCullings() override;

    void Initialize();
    void Dispose();
    void ReleaseNativeData();

    int32_t AddCullingBounds(const Zemble::Vector3& center, const Zemble::Vector3& extents, ICulling* target,
                             float maxDistance);
    void UpdateCullingBounds(int32_t index, const Zemble::Vector3& center, const Zemble::Vector3& extents,
                             float maxDistance);

    void Execute(ProcessStep step, PipelineContext& context) override;
    void Cull(PipelineContext& context);

private:
    int32_t Notify(SceneObjCullingEntry& entry);
};

} // namespace Vesk::Rendering::SRP::Modules
