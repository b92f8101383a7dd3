#pragma once
// RenderSettings: the scene's lighting environment: the sun, ambient light (a flat colour,
// a sky/equator/ground gradient, or the sky box, with the ambient probe the pipeline reads),
// reflections, fog, the subtractive shadow colour and the sky-box material.
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/SphericalHarmonicsL2.h"

namespace Zemble {

class Cubemap;
class Light;
class Material;
class Texture;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static inline Light* sun = nullptr;

    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    static inline float ambientIntensity = 1.0f;
    static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    static inline Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    static inline Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    static inline Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    static inline SphericalHarmonicsL2 ambientProbe{};

    static inline DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    // Held by handle: the texture may be destroyed while it is set (a scene unloaded), and
    // whoever reads it next then sees none.
    static inline Ref<Texture> customReflection;
    static inline float reflectionIntensity = 1.0f;

    static inline Color subtractiveShadowColor{0.42f, 0.478f, 0.627f, 1.0f};

    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    // Held by handle: a sky material destroyed by its owner reads as none here.
    static inline Ref<Material> skybox;

    // Everything back to a new scene's values.
    static void Reset();
};

} // namespace Zemble
