#pragma once
// LightmapSettings: the scene's baked lighting: its light maps (a renderer's lightmapIndex
// picks one), how they were baked, and its light probes.
#include <vector>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class LightProbes;

// One light map: its colour, and the dominant light direction when baked directional.
struct LightmapData {
    Ref<Texture2D> lightmapColor;
    Ref<Texture2D> lightmapDir;
    Ref<Texture2D> shadowMask;
};

enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };

class LightmapSettings {
public:
    static inline std::vector<LightmapData> lightmaps;
    static inline LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
    static LightProbes* lightProbes();
    static void SetLightProbes(LightProbes* probes);

    // The light map of a renderer's index (null: out of range, or no colour map there).
    static Texture2D* ColorAt(int lightmapIndex);

    static void Reset();
};

} // namespace Zemble
