/*
 * Turns a size or a percentage of the render size into a texture descriptor with a format the
 * pipeline can use on the current device. The Create functions end in Make, which fixes the shared
 * settings; the percentage overloads first get their pixels from GetScaledSize. Quality-driven
 * colour formats also go through ResolveColorFormat, which bases its fallbacks on
 * SupportsRenderTextureFormat and its process-wide cache. Sizes are read from Cameras at the
 * moment of the call, so a descriptor made earlier does not follow a later change of the render
 * size.
 */
#include "render/pipeline/frame/RenderTextures.h"

#include <array>
#include <cstdint>
#include <map>
#include <type_traits>

#include "platform/engine/input/SystemInfo.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

using Zemble::RenderTextureDescriptor;
using Zemble::RenderTextureFormat;

namespace {
// The device's answer per format, asked once. The engine's formats are small numbers and are
// looked up by index; any other number goes to the map.
struct FormatAnswers {
    static constexpr size_t kDirect = 32;
    std::array<int8_t, kDirect> direct;  // -1: not asked yet
    std::map<RenderTextureFormat, bool> others;
    // A zero here would read as "asked, not supported", so the array has to start at -1 and not
    // zero-initialised.
    FormatAnswers() { direct.fill(-1); }
    void Clear() {
        direct.fill(-1);
        others.clear();
    }
};
// Built on the first call, so code that runs during static initialisation can use it too.
FormatAnswers& FormatCache() {
    static FormatAnswers cache;
    return cache;
}

// The base for the descriptors made here: one sample, two-dimensional, no mips. Callers that need
// more change the returned copy, as CreateFloatDescriptor does.
RenderTextureDescriptor Make(int32_t width, int32_t height, RenderTextureFormat format, int32_t depthBits) {
    RenderTextureDescriptor d(width, height, format, depthBits);
    d.msaaSamples = 1;
    d.volumeDepth = 1;
    d.dimension = Zemble::TextureDimension::Tex2D;
    d.useMipMap = false;
    d.autoGenerateMips = false;
    d.useDynamicScale = false;
    return d;
}
} // namespace

// A setting of 0 counts as unset and falls through. With both camera flags set, a main value of 0
// and a UI value of 24 give 24; without a usable setting the result is 32.
int32_t RenderTextures::GetDepthBits(const PipelineContext& context) {
    if (context.quality.get()) {
        if (context.isMainCamera && int32_t(context.quality->mainCameraDepthBit) != 0) return int32_t(context.quality->mainCameraDepthBit);
        if (context.isUICamera && int32_t(context.quality->uiCameraDepthBit) != 0) return int32_t(context.quality->uiCameraDepthBit);
    }
    return 32;
}

// Takes colorFormat even when the quality is HDR, unlike CreateColorDescriptor. The 0 depth bits
// make it colour only.
RenderTextureDescriptor RenderTextures::CreateDescriptor(const PipelineContext& context, int32_t width, int32_t height, bool needsAlpha) {
    const ColorRtForamt format = context.quality ? context.quality->colorFormat : ColorRtForamt::Default;
    return Make(width, height, ResolveColorFormat(format, needsAlpha), 0);
}

RenderTextureDescriptor RenderTextures::CreateDescriptor(const PipelineContext& context, float percent, bool needsAlpha) {
    int32_t w = 0, h = 0;
    GetScaledSize(percent, w, h);
    return CreateDescriptor(context, w, h, needsAlpha);
}

RenderTextureDescriptor RenderTextures::CreateColorDescriptor(const PipelineContext& context, int32_t width, int32_t height,
                                                              bool needsAlpha) {
    ColorRtForamt format = ColorRtForamt::Default;
    if (context.quality.get()) format = context.quality->isHDR ? context.quality->hdrColorFormat : context.quality->colorFormat;
    return Make(width, height, ResolveColorFormat(format, needsAlpha), 0);
}

RenderTextureDescriptor RenderTextures::CreateColorDescriptor(const PipelineContext& context, float percent, bool needsAlpha) {
    int32_t w = 0, h = 0;
    GetScaledSize(percent, w, h);
    return CreateColorDescriptor(context, w, h, needsAlpha);
}

RenderTextureDescriptor RenderTextures::CreateDepthDescriptor(const PipelineContext&, int32_t width, int32_t height, int32_t depthBits) {
    return Make(width, height, RenderTextureFormat::Depth, depthBits);
}

RenderTextureDescriptor RenderTextures::CreateDepthDescriptor(const PipelineContext& context, int32_t depthBits) {
    return CreateDepthDescriptor(context, Cameras::renderWidth, Cameras::renderHeight, depthBits);
}

RenderTextureDescriptor RenderTextures::CreateDepthDescriptor(const PipelineContext& context, float percent, int32_t depthBits) {
    int32_t w = 0, h = 0;
    GetScaledSize(percent, w, h);
    return CreateDepthDescriptor(context, w, h, depthBits);
}

// Random write lets a compute kernel store into the texture, which the depth map's compute copy
// depends on.
RenderTextureDescriptor RenderTextures::CreateFloatDescriptor(const PipelineContext&, int32_t width, int32_t height, int32_t depthBits) {
    RenderTextureDescriptor d = Make(width, height, RenderTextureFormat::RFloat, depthBits);
    d.enableRandomWrite = true;
    return d;
}

RenderTextureDescriptor RenderTextures::CreateFloatDescriptor(const PipelineContext& context, float percent, int32_t depthBits) {
    int32_t w = 0, h = 0;
    GetScaledSize(percent, w, h);
    return CreateFloatDescriptor(context, w, h, depthBits);
}

// Truncates toward zero and does not clamp: 50 percent of a height of 1125 is 562.5 and becomes
// 562, and a percentage of 0 gives an empty size.
void RenderTextures::GetScaledSize(float percent, int32_t& width, int32_t& height) {
    width = int32_t(double(percent) * 0.01 * double(Cameras::renderWidth));
    height = int32_t(double(percent) * 0.01 * double(Cameras::renderHeight));
}

// Alpha is settled before device support, so that a format swapped in for its alpha is checked as
// well. RGB111110Float with alpha becomes ARGBHalf, and Default if the device lacks that; without
// alpha it falls back to DefaultHDR.
RenderTextureFormat RenderTextures::ResolveColorFormat(RenderTextureFormat format, bool needsAlpha) {
    if (needsAlpha) {
        if (format == RenderTextureFormat::RGB565) format = RenderTextureFormat::Default;
        else if (format == RenderTextureFormat::DefaultHDR || format == RenderTextureFormat::RGB111110Float) format = RenderTextureFormat::ARGBHalf;
    }
    const bool supported = SupportsRenderTextureFormat(format);
    if (format == RenderTextureFormat::RGB111110Float && !supported) return RenderTextureFormat::DefaultHDR;
    // Only ARGBHalf and RGB565 have Default as a fallback; another unsupported format is returned
    // unchanged.
    if (supported || (format != RenderTextureFormat::ARGBHalf && format != RenderTextureFormat::RGB565)) return format;
    return RenderTextureFormat::Default;
}

bool RenderTextures::SupportsRenderTextureFormat(RenderTextureFormat format) {
    FormatAnswers& cache = FormatCache();
    // Made unsigned so that a negative format turns into a large number, fails the one range test
    // below and goes to the map instead of indexing before the array.
    const auto index = static_cast<std::make_unsigned_t<std::underlying_type_t<RenderTextureFormat>>>(format);
    if (index < FormatAnswers::kDirect) {
        int8_t& answer = cache.direct[index];
        if (answer < 0) answer = Zemble::SystemInfo::SupportsRenderTextureFormat(format) ? 1 : 0;
        return answer != 0;
    }
    auto it = cache.others.find(format);
    if (it == cache.others.end()) it = cache.others.emplace(format, Zemble::SystemInfo::SupportsRenderTextureFormat(format)).first;
    return it->second;
}

// The format is used as given, without ResolveColorFormat, so the caller picks one the device
// supports.
Zemble::RenderTexture* RenderTextures::GetTemporary(float percent, int32_t depthBits, RenderTextureFormat format) {
    int32_t w = 0, h = 0;
    GetScaledSize(percent, w, h);
    return Zemble::RenderTexture::GetTemporary(Make(w, h, format, depthBits));
}

void RenderTextures::ReleaseTemporary(Zemble::RenderTexture* texture) {
    if (texture) Zemble::RenderTexture::ReleaseTemporary(texture);
}

void RenderTextures::ResetFormatCache() { FormatCache().Clear(); }

} // namespace Vesk::Rendering::SRP
