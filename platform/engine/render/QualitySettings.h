#pragma once
// QualitySettings: the quality levels (each may name its own pipeline asset), anti-aliasing,
// the pixel-light count, real-time shadows and the colour space.
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace Zemble {

class RenderPipelineAsset;

enum class ColorSpace { Uninitialized = -1, Gamma = 0, Linear = 1 };
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class SkinWeights { None = 0, OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255 };
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

class QualitySettings {
public:
    static int GetQualityLevel() { return level_; }
    // Also switches the pipeline when the new level has another asset.
    static void SetQualityLevel(int level);
    // Null: the level uses the project's asset.
    static RenderPipelineAsset* GetRenderPipelineAssetAt(int level);
    static void SetRenderPipelineAssetAt(int level, RenderPipelineAsset* asset);
    static RenderPipelineAsset* renderPipeline() { return GetRenderPipelineAssetAt(level_); }
    // The current level's asset.
    static void SetRenderPipeline(RenderPipelineAsset* asset);

    static int antiAliasing() { return antiAliasing_; }
    static void SetAntiAliasing(int samples);
    static int pixelLightCount() { return pixelLightCount_; }
    static void SetPixelLightCount(int count) { pixelLightCount_ = count < 0 ? 0 : count; }
    static ColorSpace activeColorSpace() { return colorSpace_; }
    static void SetActiveColorSpace(ColorSpace space) { colorSpace_ = space; }

    // Device and streaming switches of the current level. Each write is noted in journal().
    static AnisotropicFiltering anisotropicFiltering() { return anisotropicFiltering_; }
    static void SetAnisotropicFiltering(AnisotropicFiltering mode);
    static bool billboardsFaceCameraPosition() { return billboardsFaceCameraPosition_; }
    static void SetBillboardsFaceCameraPosition(bool on);
    static SkinWeights skinWeights() { return skinWeights_; }
    static void SetSkinWeights(SkinWeights weights);
    static int vSyncCount() { return vSyncCount_; }
    // 0 to 4 vertical blanks; other values clamp.
    static void SetVSyncCount(int count);
    static float lodBias() { return lodBias_; }
    static void SetLodBias(float bias);
    static int maximumLODLevel() { return maximumLODLevel_; }
    static void SetMaximumLODLevel(int level);
    static int particleRaycastBudget() { return particleRaycastBudget_; }
    static void SetParticleRaycastBudget(int budget);
    static int maxQueuedFrames() { return maxQueuedFrames_; }
    static void SetMaxQueuedFrames(int frames);
    static int asyncUploadTimeSlice() { return asyncUploadTimeSlice_; }
    // Milliseconds, 1 to 33.
    static void SetAsyncUploadTimeSlice(int milliseconds);
    static int asyncUploadBufferSize() { return asyncUploadBufferSize_; }
    // Megabytes, 2 to 2047.
    static void SetAsyncUploadBufferSize(int megabytes);
    static bool realtimeReflectionProbes() { return realtimeReflectionProbes_; }
    static void SetRealtimeReflectionProbes(bool on);
    // Which real-time shadows are cast; off until a level switches them on (ground blob
    // shadows stand in meanwhile).
    static ShadowQuality shadows() { return shadows_; }
    static void SetShadows(ShadowQuality quality);

    // While journaling (off by default; Reset switches it off), the names of the settings
    // written, in order ("antiAliasing", "renderPipeline", ...; the project's asset as
    // "GraphicsSettings.renderPipelineAsset").
    static void SetJournaling(bool on) { journaling_ = on; }
    static const std::vector<std::string>& journal() { return journal_; }
    static void Note(const char* setting) {
        if (journaling_) journal_.emplace_back(setting);
    }

    static void Reset();

private:
    static inline int level_ = 0;
    static inline std::vector<Ref<RenderPipelineAsset>> perLevel_;  // null once destroyed
    static inline int antiAliasing_ = 0;
    static inline int pixelLightCount_ = 4;
    static inline ColorSpace colorSpace_ = ColorSpace::Linear;
    static inline AnisotropicFiltering anisotropicFiltering_ = AnisotropicFiltering::Enable;
    static inline bool billboardsFaceCameraPosition_ = true;
    static inline SkinWeights skinWeights_ = SkinWeights::FourBones;
    static inline int vSyncCount_ = 1;
    static inline float lodBias_ = 1.0f;
    static inline int maximumLODLevel_ = 0;
    static inline int particleRaycastBudget_ = 256;
    static inline int maxQueuedFrames_ = 2;
    static inline int asyncUploadTimeSlice_ = 2;
    static inline int asyncUploadBufferSize_ = 16;
    static inline bool realtimeReflectionProbes_ = true;
    static inline ShadowQuality shadows_ = ShadowQuality::Disable;
    static inline std::vector<std::string> journal_;
    static inline bool journaling_ = false;
};

} // namespace Zemble
