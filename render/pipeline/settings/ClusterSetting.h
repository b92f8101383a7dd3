#pragma once
// The cluster settings asset that the pipeline asset carries for the cluster renderer. It
// stands here because the context hands it to the modules each frame.
#include <nlohmann/json.hpp>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/core/JsonStruct.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP {

namespace Cluster {

// Distance-dependent screen-size threshold of the cluster batching (the culling module has
// its own SizeSetting).
struct SizeSetting {
    float nearDistance = 200.0f;
    float nearSize = 25.0f;
    float farDistance = 1000.0f;
    float farSize = 50.0f;
};
ZEMBLE_JSON_STRUCT(SizeSetting, nearDistance, nearSize, farDistance, farSize)

struct CullingSizeSetting {
    bool useSizeCulling = false;
    SizeSetting sizeSetting;
};
ZEMBLE_JSON_STRUCT(CullingSizeSetting, useSizeCulling, sizeSetting)

struct EarlyZSetting {
    bool useEarlyZ = false;
    bool includeAlphaTest = false;  // alpha-tested batches join the depth pre-pass too
    bool useSizeCulling = false;
    SizeSetting sizeSetting;
};
ZEMBLE_JSON_STRUCT(EarlyZSetting, useEarlyZ, includeAlphaTest, useSizeCulling, sizeSetting)

} // namespace Cluster

class ClusterSetting : public Zemble::ScriptableObject {
public:
    bool useCluster = false;
    Zemble::Ref<Zemble::ComputeShader> cullingShader;
    bool useTriangleCulling = false;
    Zemble::Ref<Zemble::ComputeShader> triangleCullingShader;
    Cluster::CullingSizeSetting cullingSize;
    Cluster::EarlyZSetting earlyZ;
    // Set from outside to force a rebuild of the cluster GPU buffers; the renderer clears it.
    bool isDirty = false;
};

} // namespace Vesk::Rendering::SRP
