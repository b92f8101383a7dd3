#pragma once
// Switches on the toon mask for the camera on its own object while enabled, drawing the layers
// of `cullingMask` as it stands at each enable. Without a camera there it does nothing.
#include <cstdint>
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/ToonMask.h"

namespace Vesk::Rendering {

class ToonMaskCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ToonMaskCom, Zemble::ScriptBehaviour)
public:
    int32_t cullingMask = -1;  // serialised layer mask; all layers

    SRP::ToonMask* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::ToonMask> feature_;
};

} // namespace Vesk::Rendering
