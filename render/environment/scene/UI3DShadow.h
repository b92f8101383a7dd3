#pragma once
// Sets up the shadow projector under a 3D model shown in the UI: the model's light direction,
// the "UI3D" layer as casters, and casters drawn with the shadow-caster material. Without a
// projector below it, it does nothing.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/scene/ShadowProjector.h"

namespace Vesk::Rendering {

class UI3DShadow : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UI3DShadow, Zemble::ScriptBehaviour)
public:
    void SetTarget(Zemble::Transform* value);
    ShadowProjector* shadowProjector() const { return shadowProjector_.get(); }

protected:
    void Awake() override;

private:
    Zemble::Ref<ShadowProjector> shadowProjector_;
};

} // namespace Vesk::Rendering
