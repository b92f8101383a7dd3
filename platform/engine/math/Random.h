#pragma once
// The engine's global pseudo-random source (main thread only).
//
// Generator: xorshift128 (Marsaglia) over four 32-bit words. InitState(seed) sets
// x = seed, y = x * 1812433253 + 1, z = y * 1812433253 + 1, w = z * 1812433253 + 1 (unsigned,
// wrapping). Each draw advances the state once, so results depend only on the seed and the
// order of calls. Before any InitState the state is seeded once from the system's entropy.
#include <cstdint>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Zemble {

class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(const State& s);

    // Next raw 32-bit word.
    static std::uint32_t NextUInt();
    // [0, 1], both ends included (one draw).
    static float value();
    // [min, max] (or [max, min]), both ends included (one draw).
    static float Range(float min, float max);
    // [min, max): max excluded; min when max <= min, without a draw.
    static int Range(int min, int max);

    // Draws: angle, then radius.
    static Vector2 insideUnitCircle();
    // Draws: z, then angle (the direction), then radius.
    static Vector3 insideUnitSphere();
    // Draws: z, then angle.
    static Vector3 onUnitSphere();
    // A uniformly distributed rotation (draws: three values).
    static Quaternion rotationUniform();
    static Quaternion rotation() { return rotationUniform(); }
    // Hue, saturation, value and alpha, each drawn from its range in that order.
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f, float saturationMax = 1.0f,
                          float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f, float alphaMax = 1.0f);
};

} // namespace Zemble
