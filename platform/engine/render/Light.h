#pragma once
// Light: a directional, point or spot light, what it lights (culling and rendering-layer
// masks), its shadows, and how it was baked.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/math/Color.h"

namespace Zemble {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightmapBakeType { Realtime = 4, Baked = 2, Mixed = 1 };
enum class MixedLightingMode { IndirectOnly = 0, Shadowmask = 2, Subtractive = 1 };

// What the light baking left on a light.
struct LightBakingOutput {
    bool isBaked = false;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
};

class Light : public Behaviour {
    ZEMBLE_COMPONENT(Light, Behaviour)
public:
    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone, degrees
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    float shadowNearPlane = 0.2f;
    uint32_t renderingLayerMask = 1;
    int cullingMask = -1;
    LightBakingOutput bakingOutput;

    // Colour times intensity, the value shaders get (in linear space when lights use linear intensity).
    Color finalColor() const;

    // The live lights, in the order they became live (culling walks these, not every object).
    static const std::vector<Light*>& liveLights() { return live_; }

protected:
    void EngineEnabled() override;
    void EngineDisabled(bool hierarchy) override;
    void EngineDestroyed() override;

private:
    static inline std::vector<Light*> live_;
};

} // namespace Zemble
