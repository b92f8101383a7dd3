#pragma once
// A planar reflection while enabled: on a camera's object, for that camera about the scene's
// reflection plane; elsewhere, about this object's own plane for main (or UI) cameras. Each
// enable after a disable makes a fresh feature.
#include <memory>

#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/features/Reflection.h"

namespace Vesk::Rendering {

class ReflectionCom : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ReflectionCom, Zemble::ScriptBehaviour)
public:
    float clipPlaneOffset = 0;   // serialised
    bool isUIReflection = false;  // serialised

    SRP::Reflection* reflection() const { return reflection_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    std::unique_ptr<SRP::Reflection> reflection_;
};

} // namespace Vesk::Rendering
