#pragma once
// The one place the pipeline describes its render textures: colour in the quality settings'
// format (checked against the device), depth with the camera's depth bits, single-channel
// float for compute work; each at an explicit size or a percentage of the render size.
#include <cstdint>

#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/RenderTextureDescriptor.h"
#include "render/pipeline/settings/PipelineEnums.h"

namespace Vesk::Rendering::SRP {

class PipelineContext;

class RenderTextures {
public:
    static int32_t GetDepthBits(const PipelineContext& context);
    static Zemble::RenderTextureDescriptor CreateDescriptor(const PipelineContext& context, int32_t width, int32_t height, bool needsAlpha);
    static Zemble::RenderTextureDescriptor CreateDescriptor(const PipelineContext& context, float percent, bool needsAlpha);
    // The intermediate colour textures' descriptor: HDR format when the quality asks for it.
    static Zemble::RenderTextureDescriptor CreateColorDescriptor(const PipelineContext& context, int32_t width, int32_t height,
                                                                 bool needsAlpha);
    static Zemble::RenderTextureDescriptor CreateColorDescriptor(const PipelineContext& context, float percent, bool needsAlpha);
    static Zemble::RenderTextureDescriptor CreateDepthDescriptor(const PipelineContext& context, int32_t width, int32_t height,
                                                                 int32_t depthBits);
    static Zemble::RenderTextureDescriptor CreateDepthDescriptor(const PipelineContext& context, int32_t depthBits);
    static Zemble::RenderTextureDescriptor CreateDepthDescriptor(const PipelineContext& context, float percent, int32_t depthBits);
    static Zemble::RenderTextureDescriptor CreateFloatDescriptor(const PipelineContext& context, int32_t width, int32_t height,
                                                                 int32_t depthBits);
    static Zemble::RenderTextureDescriptor CreateFloatDescriptor(const PipelineContext& context, float percent, int32_t depthBits);
    static void GetScaledSize(float percent, int32_t& width, int32_t& height);
    static Zemble::RenderTextureFormat ResolveColorFormat(Zemble::RenderTextureFormat format, bool needsAlpha);
    static Zemble::RenderTextureFormat ResolveColorFormat(ColorRtForamt format, bool needsAlpha) {
        return ResolveColorFormat(Zemble::RenderTextureFormat(int32_t(format)), needsAlpha);
    }
    // The device's answer, asked once per format.
    static bool SupportsRenderTextureFormat(Zemble::RenderTextureFormat format);
    static Zemble::RenderTexture* GetTemporary(float percent, int32_t depthBits, Zemble::RenderTextureFormat format);
    static void ReleaseTemporary(Zemble::RenderTexture* texture);
    // Forgets the device's answers (tests that change the device).
    static void ResetFormatCache();
};

} // namespace Vesk::Rendering::SRP
