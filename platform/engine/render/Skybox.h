#pragma once
// Skybox: on a camera's object, the sky that camera draws in place of RenderSettings::skybox
// while the component is enabled and has a material.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class Skybox : public Behaviour {
    ZEMBLE_COMPONENT(Skybox, Behaviour)
public:
    Ref<Material> material;
};

} // namespace Zemble
