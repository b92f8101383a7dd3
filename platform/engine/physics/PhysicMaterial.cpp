/*
 * Resolves the friction or bounce of two touching surfaces to one number, and copies a material
 * field by field.
 */
#include "platform/engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace Zemble {

namespace {
// The enum's numeric values put Multiply below Minimum, so the precedence is spelled out here
// instead of comparing them.
int Priority(PhysicMaterialCombine mode) {
    switch (mode) {
    case PhysicMaterialCombine::Average: return 0;
    case PhysicMaterialCombine::Minimum: return 1;
    case PhysicMaterialCombine::Multiply: return 2;
    case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}
} // namespace

// Equal priorities mean equal modes, so swapping the two sides gives the same result. 0.6 with
// Average against 0.2 with Minimum gives 0.2.
float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    PhysicMaterialCombine mode = Priority(modeA) >= Priority(modeB) ? modeA : modeB;
    switch (mode) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

std::unique_ptr<Object> PhysicMaterial::CloneObject() const {
    auto copy = std::make_unique<PhysicMaterial>();
    copy->dynamicFriction = dynamicFriction;
    copy->staticFriction = staticFriction;
    copy->bounciness = bounciness;
    copy->frictionCombine = frictionCombine;
    copy->bounceCombine = bounceCombine;
    return copy;
}

} // namespace Zemble
