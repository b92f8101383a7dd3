#pragma once
// Turns a cluster scene's batch records into engine materials with per-batch constant buffers
// and texture arrays made from the atlases.
#include <map>
#include <vector>

#include "platform/engine/assets/ComputeBuffer.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2DArray.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP::Cluster {

class ClusterContext;
struct ClusterBatchItemData;

struct ClusterShaderAtrribute {
    // Mirrored batches swap front and back culling in this state.
    static constexpr const char* CullMode = "_CullMode";
};

class ClusterMaterialBinder {
public:
    std::vector<Zemble::Ref<Zemble::Material>> materials;
    std::vector<Zemble::Ref<Zemble::ComputeBuffer>> constantBuffers;
    std::map<int, Zemble::Ref<Zemble::Texture2DArray>> atlasArrays;
    Zemble::Ref<Zemble::Texture2DArray> lightmapArray;

    void Bind(ClusterContext& context);
    Zemble::Material* GetMaterial(int batchIndex) const;
    // Null for an atlas index the data does not have (the texture stays unbound).
    Zemble::Texture2DArray* GetAtlasArray(ClusterContext& context, int atlasIndex);
    Zemble::Texture2DArray* GetLightmapArray(ClusterContext& context);
    void Release();

private:
    void SetupMaterial(ClusterContext& context, Zemble::Material& material, const ClusterBatchItemData& batch);
};

} // namespace Vesk::Rendering::SRP::Cluster
