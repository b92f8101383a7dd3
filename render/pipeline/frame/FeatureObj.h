#pragma once
// Base of the scene objects of render features: a material whose properties the feature
// refreshes.
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering::SRP {

class FeatureObj : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(FeatureObj, Zemble::ScriptBehaviour)
public:
    Zemble::Ref<Zemble::Material> mat;
    virtual void UpdateMatProperty() {}
};

} // namespace Vesk::Rendering::SRP
