/*
 * Draws the clouds into a small buffer, blends that with the previous frame's result and gives the
 * outcome to the display material. QzCloudObj supplies the material, its per-frame values and the
 * buffer sizes, while this feature owns the buffers. The commands are recorded first and executed
 * together, after which the pipeline's own target is bound again.
 */
#include "render/environment/sky/QzCloudFeature.h"

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/environment/sky/QzRTUtil.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/RenderTarget.h"
#include "render/pipeline/frame/RenderingUtils.h"

namespace Vesk::Rendering::SRP {

using Environment::QzRTUtil;
using Zemble::RenderTextureFormat;

QzCloudFeature::QzCloudFeature(Environment::QzCloudObj* obj) : cloudObj(obj) {}

// The buffers are temporary render textures, so they are given back with ReleaseTemporary instead
// of being destroyed.
QzCloudFeature::~QzCloudFeature() {
    if (lowResBuffer) Zemble::RenderTexture::ReleaseTemporary(lowResBuffer.get());
    for (auto& buffer : historyBuffers)
        if (buffer) Zemble::RenderTexture::ReleaseTemporary(buffer.get());
}

void QzCloudFeature::Execute(PassEvent, PipelineContext& context) {
    Environment::QzCloudObj* obj = cloudObj.get();
    // Leaving here touches neither the buffers nor historyIndex, so the swap resumes where it
    // stopped.
    if (!obj || !obj->mat || !context.renderContext) return;
    Zemble::Material* mat = obj->mat.get();
    obj->UpdateMatProperty();
    // A quarter on each side is a sixteenth of the pixels: a target size of 512 gives 128 x 128.
    obj->UpdateMatTargetRT(lowResBuffer, 0.25f, 0.25f, RenderTextureFormat::ARGBFloat, Zemble::FilterMode::Point,
                           "quarterCloudBuff", 0, 1);
    QzRTUtil::EnsureArray(historyBuffers, 2, Zemble::Ref<Zemble::RenderTexture>());
    obj->UpdateMatTargetRT(historyBuffers[0], 1, 1, RenderTextureFormat::ARGBHalf, Zemble::FilterMode::Bilinear,
                           "fullCloudBuff0", 0, 1);
    obj->UpdateMatTargetRT(historyBuffers[1], 1, 1, RenderTextureFormat::ARGBHalf, Zemble::FilterMode::Bilinear,
                           "fullCloudBuff1", 0, 1);

    Zemble::CommandBuffer* cmd = Zemble::CommandBufferPool::Get("Render Clouds");
    // The ray march reads no source: a full-screen draw of pass 0.
    cmd->SetRenderTarget(lowResBuffer.get());
    cmd->DrawMesh(RenderingUtils::fullscreenMesh(), Zemble::Matrix4x4::identity, mat, 0, 0);
    // After the flip historyIndex names the buffer to read and the other one is written. Starting
    // from 0, the first frame reads buffer 1 and writes 0; the next reads 0, just written, and
    // writes 1. Reading and writing thus never meet in one texture.
    historyIndex ^= 1;
    mat->SetTexture("_uLowresCloudTex", lowResBuffer.get());
    mat->SetTexture("_uPreviousCloudTex", historyBuffers[std::size_t(historyIndex)].get());
    cmd->Blit(historyBuffers[std::size_t(historyIndex)].get(), historyBuffers[std::size_t(historyIndex ^ 1)].get(), mat, 1);
    context.renderContext->ExecuteCommandBuffer(*cmd);
    Zemble::CommandBufferPool::Release(cmd);
    // The draws above changed the render target, so later passes need the pipeline's one back.
    if (RenderTarget::Instance) RenderTarget::Instance->SetRenderTarget(context);
    if (obj->matRender) obj->matRender->SetTexture("_MainTex", historyBuffers[std::size_t(historyIndex ^ 1)].get());
}

} // namespace Vesk::Rendering::SRP
