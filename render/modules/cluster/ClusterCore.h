#pragma once
// The cluster renderer's constants.
#include <cstdint>

namespace Vesk::Rendering::SRP::Cluster {

class ClusterCore {
public:
    static constexpr int32_t trianglesPerCluster = 64;
    static constexpr int32_t indicesPerCluster = trianglesPerCluster * 3;
    static constexpr const char* colorPassName = "Forward";
    static constexpr const char* depthPassName = "DepthOnly";
    // Packed vertex words per vertex (see ClusterData for the packing).
    static constexpr int32_t wordsPerVertex = 3;
};

} // namespace Vesk::Rendering::SRP::Cluster
