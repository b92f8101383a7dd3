#pragma once
// What every post effect does alike: the context's material for one of the post shaders of the
// pipeline resources (null without resources or shader: the blits then copy), and running a
// command buffer in the context before returning it to the pool.
#include <string>

#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/CommandBufferPool.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineResources.h"
#include "render/pipeline/frame/RenderTarget.h"

namespace Vesk::Rendering::SRP {

class PostUtility {
public:
    using Member = Zemble::Ref<Zemble::Shader> PipelineResources::PostShaders::*;
    static Zemble::Material* MaterialOf(PipelineContext& context, Member shader) {
        if (!context.builtinResources.get()) return nullptr;
        return context.GetOrCreateMaterial((context.builtinResources->postShaders.*shader).get());
    }
    // The render target's active intermediate colour texture as a blit source or destination.
    static const Zemble::RenderTargetIdentifier& ActiveColor() {
        static const Zemble::RenderTargetIdentifier none(static_cast<Zemble::Texture*>(nullptr));
        return RenderTarget::Instance ? RenderTarget::Instance->GetActiveColorIdentifier() : none;
    }
    static void ExecuteAndRelease(PipelineContext& context, Zemble::CommandBuffer* cmd) {
        if (context.renderContext) context.renderContext->ExecuteCommandBufferAndClear(*cmd);
        Zemble::CommandBufferPool::Release(cmd);
    }
};

} // namespace Vesk::Rendering::SRP
