#pragma once
// Lets a second camera apply the scene's one vertical fog before it renders.
#include "render/materials/VerticalFog.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/render/Camera.h"

namespace Vesk::Rendering::Environment {

class VerticalFogAttach : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(VerticalFogAttach, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Takrel::VerticalFog> verticalFog;

    void OnPreRender() override;
    void OnPostRender() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int beginHandle_ = -1, endHandle_ = -1;
};

} // namespace Vesk::Rendering::Environment
