/*
 * Pairs compile-time sampling tables, shared by all instances, with per-object counters, cloud
 * offsets, textures and a quality level that picks the render target size. UpdateMatProperty
 * overrides the feature base's hook. UpdateMatTargetRT takes its texture by non-const reference,
 * so it can replace what the caller holds.
 */
#pragma once
// The compute clouds' scene object: the noise textures, the quality level and the per-frame
// jitter state, written into the ray-march material each time the clouds render.
#include <array>
#include <string>

#include "platform/engine/assets/Texture3D.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTexture.h"
#include "render/pipeline/frame/FeatureObj.h"

namespace Vesk::Rendering::Environment {

enum class CloudPerformance { Low = 0, Medium = 1, High = 2, Ultra = 3 };

class QzCloudObj : public SRP::FeatureObj {
    ZEMBLE_COMPONENT(QzCloudObj, SRP::FeatureObj)
public:
    // There are eight entries here against sixteen in jitterOffsets, so an index into one table
    // has to wrap at a different length from the other.
    static constexpr std::array<int, 8> raymarchOrder{8, 4, 12, 2, 10, 6, 14, 1};
    // Holds each cell of a 4x4 grid once in scattered order, so 16 steps cover the grid; a
    // repeated pair would leave a cell out.
    static constexpr std::array<std::array<int, 2>, 16> jitterOffsets{{{2, 1}, {1, 2}, {2, 0}, {0, 1}, {2, 3}, {3, 2},
                                                                      {3, 1}, {0, 3}, {1, 0}, {1, 1}, {3, 3}, {0, 0},
                                                                      {2, 2}, {1, 3}, {3, 0}, {0, 2}}};
    static constexpr std::array<std::array<int, 4>, 4> bayerMatrix{{{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}}};

    int orderIndex = 0;
    int frameIndex = 0;
    std::array<int, 4> targetSizes{1024, 2048, 2048, 2048};
    CloudPerformance performance = CloudPerformance::High;
    float baseCloudOffset = 0;
    float detailCloudOffset = 0;
    Zemble::Ref<Zemble::RenderTexture> _baseNoiseTexture;
    Zemble::Ref<Zemble::Texture3D> _detailNoiseTexture;
    Zemble::Ref<Zemble::Material> matRender;

    void UpdateMatProperty() override;
    void UpdateMatTargetRT(Zemble::Ref<Zemble::RenderTexture>& texture, float widthScale, float heightScale,
                           Zemble::RenderTextureFormat format, Zemble::FilterMode filter, const std::string& name,
                           int depthBits, int antiAliasing);
    // The mask keeps the index inside the four slots whatever the enum holds: High is 2 and gives
    // 2048, and a stray 5 becomes 1.
    int TargetSize() const { return targetSizes[std::size_t(performance) & 3]; }
};

} // namespace Vesk::Rendering::Environment
