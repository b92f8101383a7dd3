#pragma once
// The reference LOD culling kernel, registered under the shader name below. Per record: culled
// (-1) outside the frustum, behind the Hi-Z depth, under the culling module's size limit or
// under the record's own cull size; otherwise the level its projected size in pixels calls for
// (0 at or above the first threshold, k below thresholds 0 .. k-1 and at or above threshold k,
// the count of used thresholds below all of them). The projected size is the larger screen
// extent of the box's corners times the larger render side, the measure the thresholds use.
namespace Vesk::Rendering::SRP::LOD {

class LodCullingKernels {
public:
    static constexpr const char* kShader = "Hidden/Vesk/SceneLodCullingCS";
    static constexpr const char* kKernel = "CSLodCulling";
    static constexpr int kRecordsPerGroup = 64;

    static void Register();
};

} // namespace Vesk::Rendering::SRP::LOD
