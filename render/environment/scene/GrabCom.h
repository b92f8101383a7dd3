#pragma once
// Switches on the colour grab while enabled: for UI cameras after transparents, or for main
// cameras after opaques. Each enable after a disable makes a fresh feature.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/Grab.h"

namespace Vesk::Rendering {

class GrabCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(GrabCom, Zemble::ScriptBehaviour)
public:
    bool isUICamera = false;                                               // serialised
    SRP::ColorRtForamt colorRtForamt = SRP::ColorRtForamt::RGB565;          // serialised

    SRP::Grab* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::Grab> feature_;
};

} // namespace Vesk::Rendering
