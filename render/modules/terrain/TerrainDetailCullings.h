#pragma once
// The CPU culling pass of a terrain's details: observers register their instance positions;
// once a frame the last job's results are delivered to them under a budget, and when every
// observer was served the next job culls all instances (distance, frustum, screen size) and
// puts each into one of nine LOD buckets.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/jobs/JobAccess.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"
#include "platform/engine/jobs/NativeList.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "render/modules/terrain/ITerrainDrawPass.h"

namespace Vesk::Rendering::SRP::Terrain {

class ITerrainDetailObserver {
public:
    virtual ~ITerrainDetailObserver() = default;
    // Results (visible, bucket, changed) of its instances; answers the cost of handling them.
    virtual int32_t OnCullingInvoke(Zemble::NativeList<Zemble::Vector3>& results, int32_t start, int32_t count) = 0;
};

struct DetailInstance {
    int32_t slot = 0;
    Zemble::Vector3 center;
    Zemble::Vector3 extents;
};

struct ObserverSlot {
    ITerrainDetailObserver* observer = nullptr;
    const std::vector<Zemble::Vector3>* positions = nullptr;
    Zemble::Vector3 extents;
    int32_t start = 0;
    int32_t count = 0;
    bool isActive = false;
};

struct CullJob {
    Zemble::NativeList<Zemble::Vector3> resultList;
    Zemble::NativeList<DetailInstance> detailInfos;
    Zemble::Vector3 cameraPos;
    Zemble::NativeArray<Zemble::Vector4> planes;
    float maxDistance = 0;
    Zemble::Vector2 meshLodDistance, shaderLodDistance;
    bool useSizeCull = false;
    float cullingNear = 0, cullSize = 0, fov = 60;

    void Declare(Zemble::JobAccess& access) const { access.Read(detailInfos).Read(planes).Write(resultList); }
    void Execute(int i);
    // Execute over [begin, end), the containers looked up once.
    void ExecuteBatch(int begin, int end);
    // m x 3 + s, each level 2 from the range's max, 1 from its min.
    static int32_t GetLodIndex(float d, const Zemble::Vector2& meshLod, const Zemble::Vector2& shaderLod);

private:
    Zemble::Vector3 Cull(const DetailInstance& instance, std::span<const Zemble::Vector4> frustum, const Zemble::Vector3& previous) const;
};

class TerrainDetailCullings : public ITerrainCullingPass {
public:
    static constexpr int32_t kBatchSize = 32;

    bool isInitialized = false;
    bool isDisposed = false;
    Zemble::NativeList<Zemble::Vector3> results;
    Zemble::NativeList<DetailInstance> instances;
    std::vector<ObserverSlot> slots;
    bool isJobPending = false;
    Zemble::JobHandle jobHandle;
    Zemble::NativeArray<Zemble::Vector4> frustumPlanes;
    int32_t deliveryCursor = 0;
    int32_t deliveryBudget = 10000;
    bool isDirty = true;

    ~TerrainDetailCullings() override;
    void Initialize();
    int32_t Register(const std::vector<Zemble::Vector3>& positions, const Zemble::Vector3& extents, ITerrainDetailObserver* observer);
    void Unregister(int32_t index);
    void Cull(PipelineContext& context) override;
    void Dispose();
};

} // namespace Vesk::Rendering::SRP::Terrain
