#pragma once
// One renderer under an effect's control, with the size the effect is culled by.
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Renderer.h"

namespace Vesk::Rendering::SRP::Modules {

struct RenderCullingItem {
    Zemble::Ref<Zemble::Renderer> renderer;
    float size = 0.0f;
};

} // namespace Vesk::Rendering::SRP::Modules
