#pragma once
// Drives the dissolve parameters of the raw image's material from fields an animation can
// change; at creation the material's values replace the authored ones.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"

namespace Takrel {

class CGImageDissolve : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(CGImageDissolve, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Material> material;
    float dissloveOutlineStep = 0;
    Zemble::Color dissloveOutlineColor = Zemble::Color::white;
    float dissolveAmount = 0;
    float dissloveSoft = 0;
    Zemble::Vector4 uvDissolveSpeed;
    Zemble::Color mainColor = Zemble::Color::white;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Takrel
