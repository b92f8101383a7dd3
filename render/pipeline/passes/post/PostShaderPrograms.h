#pragma once
// The post shaders of the default resources and the CPU programs behind them, so a painted
// frame shows post-processing: bloom (threshold prefilter, down-sample, up-sample adding the
// lower level), the grading table (white balance, colour adjustments, neutral tone mapping) and
// the uber pass (the picture plus the bloom texture times intensity and tint, then its exposure
// and the grading table, read through the distortion wave); the other post shaders copy and
// leave the picture as it is.
#include "render/pipeline/frame/PipelineResources.h"

namespace Vesk::Rendering::SRP {

class PostShaderPrograms {
public:
    static constexpr const char* kBloom = "Hidden/Vesk/Post/Bloom";
    static constexpr const char* kUber = "Hidden/Vesk/Post/Uber";
    static constexpr const char* kColorLut = "Hidden/Vesk/Post/ColorLut";
    static constexpr const char* kDepthOfField = "Hidden/Vesk/Post/DepthOfField";
    static constexpr const char* kAntiAliasing = "Hidden/Vesk/Post/AntiAliasing";
    static constexpr const char* kAmbientOcclusion = "Hidden/Vesk/Post/AmbientOcclusion";

    // Registers the programs (again after the engine's programs were reset).
    static void Register();
    // Fills the resources' post shaders.
    static void CreateShaders(PipelineResources::PostShaders& shaders);
};

} // namespace Vesk::Rendering::SRP
