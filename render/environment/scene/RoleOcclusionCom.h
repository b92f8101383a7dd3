#pragma once
// Switches on the see-through drawing of occluded characters for the camera on its own object.
// Without a camera there it does nothing; each enable after a disable makes a fresh feature.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/RoleOcclusion.h"

namespace Vesk::Rendering {

class RoleOcclusionCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(RoleOcclusionCom, Zemble::ScriptBehaviour)
public:
    SRP::RoleOcclusion* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::RoleOcclusion> feature_;
};

} // namespace Vesk::Rendering
