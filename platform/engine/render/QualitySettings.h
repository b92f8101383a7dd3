#pragma once
// QualitySettings: the quality levels (each may name its own pipeline asset), anti-aliasing,
// the pixel-light count and the colour space.
#include <vector>

namespace Zemble {

class RenderPipelineAsset;

enum class ColorSpace { Uninitialized = -1, Gamma = 0, Linear = 1 };

class QualitySettings {
public:
    static int GetQualityLevel() { return level_; }
    // Also switches the pipeline when the new level has another asset.
    static void SetQualityLevel(int level);
    // Null: the level uses the project's asset.
    static RenderPipelineAsset* GetRenderPipelineAssetAt(int level);
    static void SetRenderPipelineAssetAt(int level, RenderPipelineAsset* asset);
    static RenderPipelineAsset* renderPipeline() { return GetRenderPipelineAssetAt(level_); }

    static int antiAliasing() { return antiAliasing_; }
    static void SetAntiAliasing(int samples);
    static int pixelLightCount() { return pixelLightCount_; }
    static void SetPixelLightCount(int count) { pixelLightCount_ = count < 0 ? 0 : count; }
    static ColorSpace activeColorSpace() { return colorSpace_; }
    static void SetActiveColorSpace(ColorSpace space) { colorSpace_ = space; }

    static void Reset();

private:
    static inline int level_ = 0;
    static inline std::vector<RenderPipelineAsset*> perLevel_;
    static inline int antiAliasing_ = 0;
    static inline int pixelLightCount_ = 4;
    static inline ColorSpace colorSpace_ = ColorSpace::Linear;
};

} // namespace Zemble
