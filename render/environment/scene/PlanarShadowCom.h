#pragma once
// Switches on planar shadows for the camera on its own object while enabled.
// Without a camera there it does nothing; each enable after a disable makes a fresh feature.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/PlanarShadow.h"

namespace Vesk::Rendering {

class PlanarShadowCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(PlanarShadowCom, Zemble::ScriptBehaviour)
public:
    SRP::PlanarShadow* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::PlanarShadow> feature_;
};

} // namespace Vesk::Rendering
