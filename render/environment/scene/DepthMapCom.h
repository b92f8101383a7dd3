#pragma once
// Switches on the depth-map copy while enabled: for the camera on its own object, or for main
// cameras when there is none. Each enable after a disable makes a fresh feature.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/DepthMapFeature.h"

namespace Vesk::Rendering {

class DepthMapCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(DepthMapCom, Zemble::ScriptBehaviour)
public:
    SRP::DepthMapFeature* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::DepthMapFeature> feature_;
};

} // namespace Vesk::Rendering
