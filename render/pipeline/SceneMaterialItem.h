#pragma once
// The quality variants of one scene material; the high one is what the renderers carry.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"

namespace Vesk::Rendering::SRP {

struct SceneMaterialItem {
    Zemble::Ref<Zemble::Material> highMaterial;
    Zemble::Ref<Zemble::Material> midMaterial;
    Zemble::Ref<Zemble::Material> lowMaterial;
};

} // namespace Vesk::Rendering::SRP
