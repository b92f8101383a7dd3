/*
 * Maps the height of the body, read from the direction its transform faces, to a gradient position
 * and returns the colour found there.
 */
#include "render/environment/sky/QzCelestialObject.h"

#include "platform/engine/core/Transform.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzCelestialObject, ZEMBLE_FIELD(ShaftMultiplier),
                          ZEMBLE_FIELD(HorizonMultiplier), ZEMBLE_FIELD(IsSun), ZEMBLE_FIELD(LightPower),
                          ZEMBLE_FIELD(LightMultiplier))

namespace Vesk::Rendering::Environment {

float QzCelestialObject::GetGradientLookup() const { return (1.0f - transform()->forward().y) * 0.5f; }

// Alpha is multiplied in and also kept: (1, 0.5, 0, 0.5) comes back as (0.5, 0.25, 0, 0.5).
Zemble::Color QzCelestialObject::EvaluateGradient(const Zemble::Gradient* gradient, float t) {
    if (!gradient) return Zemble::Color::white;
    const Zemble::Color c = gradient->Evaluate(t);
    return Zemble::Color(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
}

Zemble::Color QzCelestialObject::GetGradientColor(const Zemble::Gradient* gradient) const {
    // Returns before the transform is read, as the height has no effect without a gradient.
    if (!gradient) return Zemble::Color::white;
    return EvaluateGradient(gradient, GetGradientLookup());
}

} // namespace Vesk::Rendering::Environment
