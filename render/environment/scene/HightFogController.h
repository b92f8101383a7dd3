#pragma once
// Raises the height fog's rate while the main camera is at or below a height, and gives the
// fog its material's own rate back above it.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/environment/scene/HightFogCom.h"

namespace Vesk::Rendering {

class HightFogController : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(HightFogController, Zemble::ScriptBehaviour)
public:
    float height = 0.0f;
    float fogRate = 0.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Zemble::Ref<HightFogCom> hightFogCom_;
};

} // namespace Vesk::Rendering
