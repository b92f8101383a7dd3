#pragma once
// Physical parameters of a Rayleigh and Mie scattering atmosphere, published as global shader
// values for the sky and fog shaders.
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Vesk::Rendering::Environment {

class QzAtmoSphericProfile : public Zemble::ScriptableObject {
public:
    float rDensityScale = 7994;
    float mDensityScale = 1200;
    float planetRadius = 6357000;
    float atmosphereHeight = 12000;
    float sunIntensity = 0.75f;
    float sunMieG = 0.98f;
    Zemble::Color lightFromOuterSpace = Zemble::Color::white;
    float moonIntensity = 0.75f;
    float moonMieG = 0.98f;
    Zemble::Vector3 rCoef{5.8f, 13.5f, 33.1f};  // x 1e-6
    float rScatterStrength = 1;
    float rExtinctionStrength = 1;
    Zemble::Vector3 mCoef{2, 2, 2};  // x 1e-5
    float mScatterStrength = 1;
    float mExtinctionStrength = 1;
    float mieG = 0.625f;

    void SetGlobalAtmosphere(Zemble::Texture* lut) const;
    void SetGlobalScattering() const;
};

} // namespace Vesk::Rendering::Environment
