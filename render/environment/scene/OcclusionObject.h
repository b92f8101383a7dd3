#pragma once
// Scene data for the scripts: which renderers of this object swap to which material when they
// hide the player. The host only stores it.
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Renderer.h"

namespace Vesk::Rendering {

class OcclusionObject : public Zemble::Component {
    ZEMBLE_COMPONENT(OcclusionObject, Zemble::Component)
public:
    struct OcclusionItme {
        Zemble::Ref<Zemble::Renderer> renderer;
        Zemble::Ref<Zemble::Material> occlusionMaterial;
    };

    std::vector<OcclusionItme> items;  // serialised

    const std::vector<OcclusionItme>& Items() const { return items; }
};

ZEMBLE_RECORD(OcclusionObject::OcclusionItme, ZEMBLE_MEMBER(renderer), ZEMBLE_MEMBER(occlusionMaterial))

} // namespace Vesk::Rendering
