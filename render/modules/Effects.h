#pragma once
// The effect module: the registered effects in slots, visited round-robin at the main camera's
// begin under a work budget (quality level, bounds culling, quality by distance); sorting-order
// offsets per effect name; a depth map while soft-particle effects are enabled.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP::Modules {

class SRPEffect;

class Effects : public IExecute {
public:
    static Effects& Instance();
    static void ResetInstance();

    bool isInitialized = false;
    std::unordered_map<SRPEffect*, int32_t> effectIndices;
    std::vector<SRPEffect*> effects;
    std::vector<int32_t> freeIndices;
    int32_t cursor = 0;
    int32_t budget = 10000;
    int32_t softParticleCount = 0;
    std::unordered_map<std::string, int32_t> orderByName;
    int32_t nextOrder = 0;
    bool globalCullingEnabled = true;

    void Initialize();
    void Dispose();
    void Execute(ProcessStep step, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext& context) const;
    void Register(SRPEffect* effect);
    void Unregister(SRPEffect* effect);
    void OnEffectEnabled(SRPEffect* effect);
    void OnEffectDisabled(SRPEffect* effect);
    void ApplyRenderOrder(SRPEffect* effect);
    void SetGlobalCullingEnabled(bool enabled);

private:
    void UpdateModule(PipelineContext& context);
};

} // namespace Vesk::Rendering::SRP::Modules
