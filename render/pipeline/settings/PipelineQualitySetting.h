/*
 * Stores the quality choices as enums whose numbers carry meaning, such as percentages, bit depths
 * and sample counts, with separate values for the main and the UI camera where they may differ.
 */
#pragma once
// The pipeline asset's quality block: level, HDR and colour formats, render resolutions,
// depth bits and MSAA per camera kind.
#include <nlohmann/json.hpp>

#include "platform/engine/core/JsonStruct.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

struct PipelineQualitySetting {
    enum class MasterTextureLimit : int32_t { FullRes = 0, HalfRes = 1, QuarterRes = 2 };

    SRPQualityLevel qualityLevel = SRPQualityLevel::Perfect;
    bool isHDR = false;
    ColorRtForamt hdrColorFormat = ColorRtForamt::DefaultHDR;
    ColorRtForamt colorFormat = ColorRtForamt::Default;
    ShaderQuality shaderQuality = ShaderQuality::Default;
    MasterTextureLimit masterTextureLimit = MasterTextureLimit::FullRes;
    // The enum holds a percentage, so Full is 100 and a scale factor needs a division by 100.
    RtDimensionSize mainCameraResolution = RtDimensionSize::Full;
    RtDimensionSize mainCameraTransparentResolution = RtDimensionSize::Full;
    RtDimensionSize uiCameraResolution = RtDimensionSize::Full;
    DepthBit mainCameraDepthBit = DepthBit::DepthStencil32;
    DepthBit uiCameraDepthBit = DepthBit::DepthStencil32;
    // Disabled is one sample, not zero, so a test for MSAA being on has to compare with 1.
    MsaaQuality mainCameraMsaa = MsaaQuality::Disabled;
    MsaaQuality uiCameraMsaa = MsaaQuality::Disabled;
};

// Names all thirteen fields; a new one has to be added here too.
ZEMBLE_JSON_STRUCT(PipelineQualitySetting, qualityLevel, isHDR, hdrColorFormat, colorFormat,
                                                shaderQuality, masterTextureLimit, mainCameraResolution,
                                                mainCameraTransparentResolution, uiCameraResolution, mainCameraDepthBit,
                                                uiCameraDepthBit, mainCameraMsaa, uiCameraMsaa)

} // namespace Vesk::Rendering::SRP
