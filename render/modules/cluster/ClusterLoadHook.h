#pragma once
// Fills the pipeline's calls into the cluster renderer: start and stop, its draw in the draw
// pass and its share of the depth map. Runs once at application load.
namespace Vesk::Rendering::SRP {
struct PipelineModules;
}

namespace Vesk::Rendering::SRP::Cluster {

class ClusterLoadHook {
public:
    // Writes its entries into the table start-up installs afterwards.
    static void Run(PipelineModules& table);
};

} // namespace Vesk::Rendering::SRP::Cluster
