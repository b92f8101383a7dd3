/*
 * Builds a depth pyramid in which each texel holds the farthest depth of the area it covers, so
 * culling can test a whole box with a few reads. Generate checks the settings, replaces textures
 * that no longer fit, fills the levels by compute or by blits, and publishes the texture with its
 * view-projection matrix in the context. Both paths reduce the depth map to level 0 and then halve
 * level by level. RegisterKernels supplies the CPU versions of these programs and has to run
 * before they are dispatched.
 */
#include "render/modules/culling/HizGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/input/SystemInfo.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/ComputeKernels.h"
#include "platform/engine/render/RenderContext.h"
#include "platform/engine/render/ShaderContext.h"
#include "platform/engine/render/ShaderPrograms.h"
#include "render/modules/culling/CullingShaderID.h"
#include "render/pipeline/frame/CameraUtility.h"
#include "render/pipeline/settings/CullingSetting.h"
#include "render/pipeline/passes/DepthMap.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderBufferAction.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderTextures.h"
#include "render/pipeline/frame/SystemInfos.h"

namespace Vesk::Rendering::SRP::Culling {

namespace {

// The fallback is static because the function returns a reference, which must stay valid after the
// call.
const HizSetting& Setting(const PipelineContext& context) {
    static const HizSetting defaults;
    return context.cullingSetting ? context.cullingSetting->hiz : defaults;
}

// Gives 9 for 512 and 5 for 32. Zero and negative values give -1.
int32_t FloorLog2(int32_t v) {
    int32_t r = -1;
    while (v > 0) v >>= 1, ++r;
    return r;
}

// Depth of a texel of the depth map: its depth plane when it has one, else its red channel.
// Reads outside the map give 0, so they never win the farthest-depth reduction.
float DepthAt(const Zemble::ComputeTextureView& view, int x, int y) {
    // The blocks read by the reductions can reach past the edge, so the bounds check comes before
    // any load.
    if (x < 0 || y < 0 || x >= view.width() || y >= view.height()) return 0.0f;
    auto* rt = dynamic_cast<Zemble::RenderTexture*>(&view.texture());
    if (rt && rt->hasDepth()) return rt->LoadDepth(x, y);
    return view.Load(x, y).r;
}

float TexelAt(const Zemble::ComputeTextureView& view, int x, int y) {
    if (x < 0 || y < 0 || x >= view.width() || y >= view.height()) return 0.0f;
    return view.Load(x, y).r;
}

template <class PerTexel>
void ForEachThread(const Zemble::ComputeKernelContext& k, const Zemble::ComputeTextureView& dest, PerTexel&& perTexel) {
    for (uint32_t ty = 0; ty < k.threads.y; ++ty) {
        for (uint32_t tx = 0; tx < k.threads.x; ++tx) {
            // Turns group and thread numbers into a texel position: with 32 by 16 threads, thread
            // (3, 2) of group (1, 1) writes texel (35, 18). Threads beyond the edge of the target
            // write nothing.
            const int x = int(k.groupId.x * k.threads.x + tx), y = int(k.groupId.y * k.threads.y + ty);
            if (x < dest.width() && y < dest.height()) dest.Store(x, y, Zemble::Color(perTexel(x, y), 0, 0, 0));
        }
    }
}

// Takes over the command buffer and returns it to the pool, even when there is no render context
// to run it. Callers must not use cmd afterwards.
void Execute(PipelineContext& context, Zemble::CommandBuffer* cmd, bool async) {
    if (context.renderContext) {
        if (async) {
            context.renderContext->ExecuteCommandBufferAsync(*cmd);
        } else {
            context.renderContext->ExecuteCommandBuffer(*cmd);
        }
    }
    Zemble::CommandBufferPool::Release(cmd);
}

} // namespace

// Every size is a power of two and twice as wide as high, so repeated halving stays exact down to
// the smallest level.
std::pair<int32_t, int32_t> HizGenerator::LevelZeroSize(const HizSetting& setting) {
    switch (setting.hizResolution) {
    case HizResolution::SIZE_512_256: return {512, 256};
    case HizResolution::SIZE_256_128: return {256, 128};
    default: return {1024, 512};
    }
}

int32_t HizGenerator::LevelCount(const HizSetting& setting, int32_t height) {
    // Counts levels until the height reaches 32. A height of 512 gives 9 - 5 + 1 = 5 levels: 512,
    // 256, 128, 64 and 32. The setting can lower the count, but at least one level remains.
    const int32_t count = FloorLog2(height) - FloorLog2(32) + 1;
    return std::max(1, std::min(count, setting.maxMipmapCount));
}

// Compute support is required even when the pyramid itself would be built by blits.
bool HizGenerator::IsHiZEnabled(PipelineContext& context) const { return Setting(context).useHiz && SystemInfos::SupportsComputeShaders(); }

void HizGenerator::ReleaseTextures(PipelineContext* context) {
    // Clears the context's reference before the texture goes back to the pool, but only if it is
    // this generator's texture. Emptying both members below makes a second call do nothing.
    if (context && hizTexture && context->hiZTexture == hizTexture) context->hiZTexture = nullptr;
    if (hizTexture) Zemble::RenderTexture::ReleaseTemporary(hizTexture.get());
    if (pingPongTexture) Zemble::RenderTexture::ReleaseTemporary(pingPongTexture.get());
    hizTexture = {};
    pingPongTexture = {};
}

std::pair<Zemble::RenderTextureDescriptor, bool> HizGenerator::CreateHiZDescriptor(PipelineContext& context,
                                                                                   std::pair<int32_t, int32_t> size) const {
    const HizSetting& setting = Setting(context);
    Zemble::RenderTextureDescriptor d(size.first, size.second, Zemble::RenderTextureFormat::RHalf, 0);
    d.useMipMap = true;
    // The levels are filled by hand because they need the maximum of four texels, which ordinary
    // mip generation does not give.
    d.autoGenerateMips = false;
    d.mipCount = LevelCount(setting, size.second);
    bool randomWrite = false;
    if (setting.isGPUDriven) {
        // Takes the first format that shaders can both load and store, trying the smaller RHalf
        // first. If neither works, randomWrite stays false and Generate uses the blit path.
        for (auto format : {Zemble::RenderTextureFormat::RHalf, Zemble::RenderTextureFormat::RFloat}) {
            if (Zemble::SystemInfo::SupportsLoadStoreFormat(format)) {
                d.colorFormat = format;
                randomWrite = true;
                break;
            }
        }
    }
    if (!randomWrite) {
        d.colorFormat = RenderTextures::SupportsRenderTextureFormat(Zemble::RenderTextureFormat::RHalf) ? Zemble::RenderTextureFormat::RHalf
                                                                                                       : Zemble::RenderTextureFormat::RFloat;
    }
    d.enableRandomWrite = randomWrite;
    return {d, randomWrite};
}

void HizGenerator::Generate(PipelineContext& context) {
    // Other cameras leave the pyramid and the context's reference untouched.
    if (!context.isMainCamera) return;
    if (!IsHiZEnabled(context)) {
        ReleaseTextures(&context);
        return;
    }
    const auto size = LevelZeroSize(Setting(context));
    // A changed resolution or level limit shows up as a mismatch with the existing texture, which
    // is then given back so that a new one is taken below.
    if (hizTexture && (hizTexture->width() != size.first || hizTexture->height() != size.second ||
                       hizTexture->mipmapCount() != LevelCount(Setting(context), size.second))) {
        ReleaseTextures(&context);
    }
    const auto created = CreateHiZDescriptor(context, size);
    const Zemble::RenderTextureDescriptor& descriptor = created.first;
    const bool randomWrite = created.second;
    // A texture kept from a frame with the other path has the other descriptor.
    if (hizTexture && hizTexture->enableRandomWrite() != randomWrite) ReleaseTextures(&context);
    // Clamp and point filtering keep a read to a single stored depth. Blending neighbours would
    // give a depth that is not the maximum of any area.
    auto take = [&](const char* name) {
        Zemble::RenderTexture* t = Zemble::RenderTexture::GetTemporary(descriptor);
        t->SetName(name);
        t->SetWrapMode(Zemble::TextureWrapMode::Clamp);
        t->SetFilterMode(Zemble::FilterMode::Point);
        t->Create();
        return Zemble::Ref<Zemble::RenderTexture>(t);
    };
    if (!hizTexture) hizTexture = take("hizMipmap");
    if (randomWrite) {
        GenerateByCompute(context);
    } else {
        // Only the blit path needs the second texture. It has the same descriptor, so its levels
        // match those of the pyramid in size.
        if (!pingPongTexture) pingPongTexture = take("hizPingPong");
        GenerateByBlit(context);
    }
    context.hiZTexture = hizTexture.get();
    // Saved together with the pyramid because SetHizCullingParams later hands it to the shaders as
    // the matrix for projecting boxes onto this depth.
    context.hiZViewProjection = context.camera.get() ? CameraUtility::GetViewProjectionMatrix(*context.camera.get()) : Zemble::Matrix4x4::identity;
}

void HizGenerator::GenerateByCompute(PipelineContext& context) {
    Zemble::ComputeShader* shader = Setting(context).genHizMipmapCS.get();
    if (!shader || !hizTexture) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Hiz-GenMipMap(GPUDriven)");
    const bool async = SystemInfos::SupportsAsyncCompute();
    int32_t w = hizTexture->width(), h = hizTexture->height();
    const int kernel0 = shader->FindKernel(kKernelLevel0);
    // Level 0 is reduced straight from the depth map, and the levels after it read only from the
    // pyramid.
    cmd->SetComputeTextureParam(shader, kernel0, CullingShaderID::DestTex, Zemble::RenderTargetIdentifier(hizTexture.get()), 0);
    cmd->SetComputeTextureParam(shader, kernel0, CullingShaderID::DepthMap, DepthMap::GetDepthMapIdentifier(context), 0);
    cmd->SetComputeVectorParam(shader, CullingShaderID::HizMipmapParams, Zemble::Vector4(1.0f / float(w), 1.0f / float(h), float(w), float(h)));
    // The division is exact for the sizes in use: with groups of 32 by 16, level 0 at 1024 by 512
    // takes 32 by 32 groups, and the smallest level, 64 by 32, takes 2 by 2.
    cmd->DispatchCompute(shader, kernel0, w / threadGroupSize[0], h / threadGroupSize[1], 1);
    const int kernel = shader->FindKernel(kKernelLevel);
    const int levels = hizTexture->mipmapCount();
    for (int level = 1; level < levels; ++level) {
        // Each dispatch reads what the previous one wrote, so the levels must be recorded in
        // ascending order.
        cmd->SetComputeTextureParam(shader, kernel, CullingShaderID::SourceTex, Zemble::RenderTargetIdentifier(hizTexture.get()), level - 1);
        cmd->SetComputeTextureParam(shader, kernel, CullingShaderID::DestTex, Zemble::RenderTargetIdentifier(hizTexture.get()), level);
        // Halved before the dispatch because the group count depends on the level being written,
        // not the one being read.
        w /= 2, h /= 2;
        cmd->DispatchCompute(shader, kernel, w / threadGroupSize[0], h / threadGroupSize[1], 1);
    }
    Execute(context, cmd, async);
}

void HizGenerator::GenerateByBlit(PipelineContext& context) {
    if (!hizTexture || !pingPongTexture) return;
    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Hiz-GenMipMap");
    // Lets pass 0 find the size of level 0, which it needs to work out how many depth-map texels
    // each output texel covers.
    cmd->SetGlobalTexture(Zemble::PropertyId("_HizCameraDepthTexture"), Zemble::RenderTargetIdentifier(hizTexture.get()));
    Zemble::Shader* shader = Setting(context).genHizMipmap.get();
    Zemble::Material* material = shader ? context.GetOrCreateMaterial(shader) : nullptr;
    cmd->Blit(DepthMap::GetDepthMapIdentifier(context), Zemble::RenderTargetIdentifier(hizTexture.get(), 0), material, 0);
    int32_t w = hizTexture->width(), h = hizTexture->height();
    const Zemble::PropertyId mainTexParams("_MainTexParams");
    for (int level = 1; level < hizTexture->mipmapCount(); ++level) {
        // The reduced level goes to the second texture first and is then copied back, so that no
        // draw samples the texture it is rendering into.
        cmd->SetRenderTarget(Zemble::RenderTargetIdentifier(pingPongTexture.get(), level));
        cmd->SetGlobalTexture(Zemble::PropertyId("_MainTex"), Zemble::RenderTargetIdentifier(hizTexture.get()));
        // z selects the mip to read. For level 1 of a 1024 by 512 pyramid the vector is (1/1024,
        // 1/512, 0, 0).
        cmd->SetGlobalVector(mainTexParams, Zemble::Vector4(1.0f / float(w), 1.0f / float(h), float(level - 1), 0));
        cmd->Blit(Zemble::RenderTargetIdentifier(hizTexture.get()), Zemble::BuiltinRenderTextureType::CurrentActive, material, 1);
        cmd->SetRenderTarget(Zemble::RenderTargetIdentifier(hizTexture.get(), level));
        // The copy back reads the level just written to the second texture, so z is now level and
        // not level - 1.
        cmd->SetGlobalVector(mainTexParams, Zemble::Vector4(1.0f / float(w), 1.0f / float(h), float(level), 0));
        cmd->Blit(Zemble::RenderTargetIdentifier(pingPongTexture.get()), Zemble::BuiltinRenderTextureType::CurrentActive, material, 2);
        w /= 2, h /= 2;
    }
    Execute(context, cmd, false);
    // The blits leave a pyramid level as the active target, so the pipeline's own target is set
    // again for the passes that follow.
    if (RenderTarget::Instance) RenderTarget::Instance->SetRenderTarget(context);
}

namespace {

// A texel of a level (red), 0 outside it, so it never wins the farthest-depth reduction.
float LevelTexel(const Zemble::Texture& t, int x, int y, int mip) {
    // Checks the mip as well as the position, since the level arrives through a shader vector and
    // not from the texture.
    if (mip < 0 || mip >= t.mipmapCount() || !t.Contains(x, y, 0, mip)) return 0.0f;
    return t.LoadTexel(x, y, 0, mip).r;
}

// The blit counterpart of DepthAt. It also gives 0 for a texture that holds no texels.
float MapDepth(const Zemble::Texture& t, int x, int y) {
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height()) return 0.0f;
    auto* rt = dynamic_cast<const Zemble::RenderTexture*>(&t);
    if (rt && rt->hasDepth()) return rt->LoadDepth(x, y);
    return t.hasTexels() ? t.LoadTexel(x, y).r : 0.0f;
}

struct BlitInputs {
    const Zemble::Texture* source = nullptr;
    const Zemble::Texture* pyramid = nullptr;  // "_HizCameraDepthTexture": level 0 is the size pass 0 writes
    int level = 0;
};

// The blit programs of the three passes, the same reductions as the kernels.
Zemble::ShaderProgram BlitProgram(int pass) {
    // Shared ownership keeps the inputs alive inside both lambdas after this function returns.
    // Each pass gets its own set, which begin fills and pixel reads.
    auto inputs = std::make_shared<BlitInputs>();
    Zemble::ShaderProgram p;
    p.begin = [inputs](const Zemble::ShaderContext& c) {
        inputs->source = c.GetTexture(Zemble::PropertyId("_MainTex"));
        inputs->pyramid = c.GetTexture(Zemble::PropertyId("_HizCameraDepthTexture"));
        inputs->level = int(c.GetVector(Zemble::PropertyId("_MainTexParams")).z);
    };
    p.pixel = [inputs, pass](Zemble::ShaderFragment& f, const Zemble::ShaderContext&) {
        const BlitInputs& in = *inputs;
        const int x = int(f.x), y = int(f.y);
        float value = 0.0f;
        // With no source bound the pixel is 0, the same value as a read outside the texture.
        if (!in.source) return Zemble::Color(0, 0, 0, 0);
        if (pass == 0) {
            // The depth-map texels this level-0 texel covers (at least one).
            const int w = in.pyramid ? in.pyramid->width() : in.source->width(), h = in.pyramid ? in.pyramid->height() : in.source->height();
            const int dw = in.source->width(), dh = in.source->height();
            // For a map 1920 wide and a level 1024 wide, x = 3 covers columns 5 and 6 and x = 4
            // covers 7 and 8, so no column is skipped. The max with x0 + 1 keeps one column when
            // the map is narrower than the level. The 64-bit product avoids overflow.
            const int x0 = int(int64_t(x) * dw / w), x1 = std::max(x0 + 1, int(int64_t(x + 1) * dw / w));
            const int y0 = int(int64_t(y) * dh / h), y1 = std::max(y0 + 1, int(int64_t(y + 1) * dh / h));
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) value = std::max(value, MapDepth(*in.source, sx, sy));
        } else if (pass == 1) {
            const Zemble::Texture& t = *in.source;
            // Texel (3, 2) takes the largest of columns 6 and 7 in rows 4 and 5 of the level
            // above.
            value = std::max({LevelTexel(t, 2 * x, 2 * y, in.level), LevelTexel(t, 2 * x + 1, 2 * y, in.level),
                              LevelTexel(t, 2 * x, 2 * y + 1, in.level), LevelTexel(t, 2 * x + 1, 2 * y + 1, in.level)});
        } else {
            // Pass 2 is a plain copy at equal size, used to bring a reduced level back into the
            // pyramid.
            value = LevelTexel(*in.source, x, y, in.level);
        }
        return Zemble::Color(value, 0, 0, 0);
    };
    p.reads = 0;
    return p;
}

} // namespace

void HizGenerator::RegisterKernels() {
    // The pass number chooses the branch inside BlitProgram, so the order of kBlitPasses must be
    // level 0, reduction, copy, matching the pass numbers 0, 1 and 2 in GenerateByBlit.
    for (int pass = 0; pass < 3; ++pass) Zemble::ShaderPrograms::Register(kBlitShader, kBlitPasses[pass], BlitProgram(pass));
    // The 32 by 16 thread size must agree with threadGroupSize, which GenerateByCompute divides
    // by. Otherwise part of a level would stay unwritten or threads would run past its edge.
    Zemble::ComputeKernels::Register(kKernelShader, kKernelLevel0, {32, 16, 1}, [](const Zemble::ComputeKernelContext& k) {
        const Zemble::ComputeTextureView dest = k.Texture(CullingShaderID::DestTex);
        const Zemble::ComputeTextureView depth = k.Texture(CullingShaderID::DepthMap);
        const int dw = depth.width(), dh = depth.height(), w = dest.width(), h = dest.height();
        ForEachThread(k, dest, [&](int x, int y) {
            // The depth-map texels this texel covers (at least one).
            const int x0 = int(int64_t(x) * dw / w), x1 = std::max(x0 + 1, int(int64_t(x + 1) * dw / w));
            // Rows work like columns: for a map 1080 high and a level 512 high, y = 1 covers rows
            // 2 and 3.
            const int y0 = int(int64_t(y) * dh / h), y1 = std::max(y0 + 1, int(int64_t(y + 1) * dh / h));
            float farthest = 0.0f;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) farthest = std::max(farthest, DepthAt(depth, sx, sy));
            return farthest;
        });
    }, true);
    Zemble::ComputeKernels::Register(kKernelShader, kKernelLevel, {32, 16, 1}, [](const Zemble::ComputeKernelContext& k) {
        const Zemble::ComputeTextureView dest = k.Texture(CullingShaderID::DestTex);
        const Zemble::ComputeTextureView source = k.Texture(CullingShaderID::SourceTex);
        ForEachThread(k, dest, [&](int x, int y) {
            // No mip is passed here, unlike in LevelTexel, because GenerateByCompute already chose
            // the level when it bound SourceTex.
            return std::max({TexelAt(source, 2 * x, 2 * y), TexelAt(source, 2 * x + 1, 2 * y), TexelAt(source, 2 * x, 2 * y + 1),
                             TexelAt(source, 2 * x + 1, 2 * y + 1)});
        });
    }, true);
}

} // namespace Vesk::Rendering::SRP::Culling
