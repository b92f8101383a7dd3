#pragma once
// One entry of the render-target stack: the colour and depth targets with an action each.
// Pooled: cleared when made and when it goes back to the pool.
#include "platform/engine/render/RenderTargetIdentifier.h"
#include "render/pipeline/frame/RenderBufferAction.h"

namespace Vesk::Rendering::SRP {

struct RenderTargetState {
    Zemble::RenderTargetIdentifier colorTarget;
    Zemble::RenderTargetIdentifier depthTarget;
    RenderBufferAction colorAction;
    RenderBufferAction depthAction{RenderBufferType::Depth, RenderBufferActionType::Load_Store};

    RenderTargetState() { Clear(); }
    void Clear() {
        colorTarget = Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::None);
        depthTarget = Zemble::RenderTargetIdentifier(Zemble::BuiltinRenderTextureType::None);
        colorAction = RenderBufferAction(RenderBufferType::Color, RenderBufferActionType::Load_Store);
        depthAction.clearFlag = ClearFlag::None;
        depthAction.clearColor = Zemble::Color(0, 0, 0, 1);
    }
};

} // namespace Vesk::Rendering::SRP
