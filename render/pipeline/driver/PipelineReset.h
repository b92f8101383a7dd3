#pragma once
// Every process-wide part of the pipeline back to its start: registries, engine state, cameras,
// switches, overrides, samplers and the modules' table (tests, restart).
namespace Vesk::Rendering::SRP {

class PipelineReset {
public:
    static void All();
};

} // namespace Vesk::Rendering::SRP
