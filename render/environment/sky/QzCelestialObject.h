#pragma once
// A sky body that lights the scene: the multipliers the light manager hands the fog shaders
// with its light, and colours picked from gradients by how high the body stands.
#include <optional>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Light.h"

namespace Vesk::Rendering::Environment {

class QzCelestialObject : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(QzCelestialObject, Zemble::ScriptBehaviour)
public:
    // Serialised.
    float ShaftMultiplier = 1.0f;
    // x: multiplier, y: largest addition to the intensity, z: exponent of the horizon boost.
    Zemble::Vector3 HorizonMultiplier;
    bool IsSun = false;
    float LightPower = 8.0f;
    float LightMultiplier = 1.0f;

    Zemble::Light* Light() const { return light_.get(); }
    const Zemble::Vector3& ViewportPosition() const { return viewportPosition_; }
    // Written by the light manager for the registered sun.
    void SetViewportPosition(const Zemble::Vector3& position) { viewportPosition_ = position; }

    // 1 with the body straight overhead (its light pointing down), 0.5 at the horizon, 0 below.
    float GetGradientLookup() const;
    // White without a gradient.
    Zemble::Color GetGradientColor(const Zemble::Gradient* gradient) const;
    // The gradient's colour at t with red, green and blue multiplied by its alpha.
    static Zemble::Color EvaluateGradient(const Zemble::Gradient* gradient, float t);

protected:
    Zemble::Ref<Zemble::Light> light_;

private:
    Zemble::Vector3 viewportPosition_;
};

} // namespace Vesk::Rendering::Environment
