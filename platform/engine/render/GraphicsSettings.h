#pragma once
// GraphicsSettings: the project's pipeline asset and lighting switches. Changing the asset
// disposes of the active pipeline at once; the next frame creates one from the new asset.
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/core/Ref.h"

namespace Zemble {

class RenderPipelineAsset;

class GraphicsSettings {
public:
    // Null once the asset is destroyed.
    static RenderPipelineAsset* renderPipelineAsset();
    static void SetRenderPipelineAsset(RenderPipelineAsset* asset);
    // The asset rendering uses: the current quality level's, else the project's.
    static RenderPipelineAsset* currentRenderPipeline();

    static bool lightsUseLinearIntensity() { return lightsUseLinearIntensity_; }
    static void SetLightsUseLinearIntensity(bool on) { lightsUseLinearIntensity_ = on; }
    static bool useScriptableRenderPipelineBatching() { return batching_; }
    static void SetUseScriptableRenderPipelineBatching(bool on) { batching_ = on; }

    // Shader defines the platform sets for every shader.
    static bool HasShaderDefine(std::string_view define) { return defines_.count(std::string(define)) != 0; }
    static void SetShaderDefine(const std::string& define, bool on);

    static void Reset();

private:
    static inline Ref<RenderPipelineAsset> asset_;
    static inline bool lightsUseLinearIntensity_ = false;
    static inline bool batching_ = false;
    static inline std::set<std::string> defines_;
};

} // namespace Zemble
