#pragma once
// The targets of a render-target bind: up to eight colour attachments and a depth
// attachment, each with its load and store action.
#include <vector>

#include "platform/engine/render/RenderTargetIdentifier.h"

namespace Zemble {

struct RenderTargetAttachment {
    RenderTargetIdentifier target;
    RenderBufferLoadAction load = RenderBufferLoadAction::Load;
    RenderBufferStoreAction store = RenderBufferStoreAction::Store;
};

struct RenderTargetBinding {
    static constexpr int kMaxColorTargets = 8;
    std::vector<RenderTargetAttachment> colors;
    RenderTargetAttachment depth;  // None: the colour target's own depth
};

} // namespace Zemble
