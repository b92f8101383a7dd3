#pragma once
// Switches on the outline pass for the camera on its own object while enabled.
// Without a camera there it does nothing; each enable after a disable makes a fresh feature.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/Outline.h"

namespace Vesk::Rendering {

class OutlineCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(OutlineCom, Zemble::ScriptBehaviour)
public:
    SRP::Outline* feature() const { return feature_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SRP::Outline> feature_;
};

} // namespace Vesk::Rendering
