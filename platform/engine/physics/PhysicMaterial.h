#pragma once
// PhysicMaterial: how a surface rubs and bounces. Two touching colliders combine their values
// by the higher-priority mode of the two (Average < Minimum < Multiply < Maximum).
#include <memory>
#include <string>

#include "platform/engine/core/Object.h"

namespace Zemble {

enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

class PhysicMaterial : public Object {
public:
    static constexpr const char* kAssetType = "PhysicMaterial";
    std::string TypeName() const override { return kAssetType; }

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);

protected:
    std::unique_ptr<Object> CloneObject() const override;
};

} // namespace Zemble
