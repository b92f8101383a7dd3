#pragma once
// Fills the pipeline's calls into the cluster renderer: start and stop, its draw in the draw
// pass and its share of the depth map. Runs once at application load.
namespace Vesk::Rendering::SRP::Cluster {

class ClusterLoadHook {
public:
    static void Run();
};

} // namespace Vesk::Rendering::SRP::Cluster
