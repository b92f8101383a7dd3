#pragma once
// The actor module: the registered actors in slots, visited round-robin at the main camera's
// begin under a work budget, keeping their bounds-culling entries up to date.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP::Modules {

class SRPActor;

class SRPActors : public IExecute {
public:
    static SRPActors& Instance();
    static void ResetInstance();

    bool isInitialized = false;
    std::unordered_map<SRPActor*, int32_t> actorIndices;
    std::vector<SRPActor*> actors;
    std::vector<int32_t> freeIndices;
    int32_t cursor = 0;
    int32_t budget = 10000;
    int32_t globalOverrideQualityLevel = -1;
    bool globalCullingEnabled = true;

    void Initialize();
    void Dispose();
    void Execute(ProcessStep step, PipelineContext& context) override;
    AttributeFlag GetAttributeFlag(PipelineContext&) const { return AttributeFlag::None; }
    int32_t GetQualityLevel() const;
    void SetGlobalCullingEnabled(bool enabled);
    void Register(SRPActor* actor);
    void Unregister(SRPActor* actor);
    void OnActorEnabled(SRPActor*) {}
    void OnActorDisabled(SRPActor*) {}

private:
    void UpdateModule(PipelineContext& context);
    void RefreshAll();
};

} // namespace Vesk::Rendering::SRP::Modules
