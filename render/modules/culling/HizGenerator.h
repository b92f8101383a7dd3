#pragma once
// Builds the Hi-Z pyramid from the main camera's depth map once per frame: compute kernels
// where the device can write a float format, blits through a scratch texture otherwise.
//
// Convention (the culling kernels test against it): depth runs 0 at the near plane to 1 at the
// far plane (the CPU device does not reverse depth). Every texel of level 0 holds the farthest
// depth of the depth-map texels it covers, and every texel of level L the farthest of its 2 x 2
// block in level L - 1, so a box is hidden when its nearest depth lies behind a texel's value.
#include <cstdint>
#include <utility>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/RenderTextureDescriptor.h"

namespace Vesk::Rendering::SRP {
class PipelineContext;
}

namespace Vesk::Rendering::SRP::Culling {

struct HizSetting;

class HizGenerator {
public:
    // The shader and kernels that the reference kernels are registered under.
    static constexpr const char* kKernelShader = "Hidden/Vesk/GenHizMipmapCS";
    static constexpr const char* kKernelLevel0 = "GenHizMipmap0";
    static constexpr const char* kKernelLevel = "GenHizMipmap";
    // The blit path's shader and its three passes, which the CPU programs are registered under:
    // 0 the depth map into level 0, 1 level "_MainTexParams".z of "_MainTex" reduced into the
    // bound target, 2 the same level of "_MainTex" copied.
    static constexpr const char* kBlitShader = "Hidden/Vesk/GenHizMipmap";
    static constexpr const char* kBlitPasses[3] = {"GenHizMipmap0", "GenHizMipmap", "Copy"};

    Zemble::Ref<Zemble::RenderTexture> hizTexture;
    Zemble::Ref<Zemble::RenderTexture> pingPongTexture;
    int32_t threadGroupSize[2] = {32, 16};

    bool IsHiZEnabled(PipelineContext& context) const;
    // Gives both textures back to the pool; the context, when given, stops pointing at the
    // pyramid (a pooled texture is freed some frames later).
    void ReleaseTextures(PipelineContext* context = nullptr);
    void Generate(PipelineContext& context);
    void GenerateByCompute(PipelineContext& context);
    void GenerateByBlit(PipelineContext& context);
    // The descriptor of the pyramid and whether it is written by compute.
    std::pair<Zemble::RenderTextureDescriptor, bool> CreateHiZDescriptor(PipelineContext& context, std::pair<int32_t, int32_t> size) const;

    // Level 0's size for the setting's resolution.
    static std::pair<int32_t, int32_t> LevelZeroSize(const HizSetting& setting);
    // floor(log2(height)) - floor(log2(32)) + 1, at most maxMipmapCount, at least 1.
    static int32_t LevelCount(const HizSetting& setting, int32_t height);
    // The reference kernels and the blit shader's CPU programs.
    static void RegisterKernels();
};

} // namespace Vesk::Rendering::SRP::Culling
