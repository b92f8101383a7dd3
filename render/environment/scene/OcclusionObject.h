#pragma once
// Scene data for the scripts: which objects swap to which material when they
// hide the player. The host only stores it.
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering {

class OcclusionObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(OcclusionObject, Zemble::ScriptBehaviour)
public:
    struct OcclusionItme {
        Zemble::Ref<Zemble::GameObject> renderer;  // the object, not its renderer component
        Zemble::Ref<Zemble::Material> occlusionMaterial;
    };

    std::vector<OcclusionItme> items;  // serialised

    const std::vector<OcclusionItme>& Items() const { return items; }
};

ZEMBLE_RECORD(OcclusionObject::OcclusionItme, ZEMBLE_MEMBER(renderer), ZEMBLE_MEMBER(occlusionMaterial))

} // namespace Vesk::Rendering
