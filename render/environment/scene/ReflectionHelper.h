#pragma once
// Publishes this object's transform as the scene's reflection plane while enabled, for the
// camera-bound reflection components enabled after it.
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Transform.h"

namespace Vesk::Rendering {

class ReflectionHelper : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ReflectionHelper, Zemble::ScriptBehaviour)
public:
    static inline Zemble::Ref<Zemble::Transform> reflectionPlane;

protected:
    void OnEnable() override { reflectionPlane = transform(); }
    void OnDisable() override { reflectionPlane = nullptr; }
};

} // namespace Vesk::Rendering
