#pragma once
// The registry of instanced static groups: every registered draw goes into one command buffer
// at the opaque stage of the main or a scene camera.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/LightmapSettings.h"
#include "render/modules/GPUInstancing.h"

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Modules {

class GPUInstances {
public:
    static GPUInstances& Instance();
    static void ResetInstance();

    bool isInitialized = false;
    std::map<int32_t, std::unique_ptr<GPUInstancing>> instancings;
    int32_t lastInstancingID = 0;
    std::optional<std::vector<Zemble::LightmapData>> lightmaps;
    // The engine's change count when the light maps were read.
    uint64_t lightmapsChangeCount = 0;

    void Initialize() { isInitialized = true; }
    void Dispose() { isInitialized = false; }
    int32_t AddInstancing(Zemble::Mesh* mesh, Zemble::Material* material, std::vector<Zemble::Matrix4x4> matrices,
                          bool oddNegativeScaling, int32_t lightmapIndex,
                          std::optional<std::vector<Zemble::Vector4>> lightmapScaleOffsets);
    void RemoveInstancing(int32_t id);
    void Draw(PipelineContext& context);

    size_t pooledCount() const { return pool_.size(); }

private:
    void PrepareAll();
    void DrawAll(PipelineContext& context);
    // Released draws wait here, cleared, for the next registration.
    std::vector<std::unique_ptr<GPUInstancing>> pool_;
};

} // namespace Vesk::Rendering::SRP::Modules
