#pragma once
// LightmapSettings: the scene's baked lighting: its light maps (a renderer's lightmapIndex
// picks one), how they were baked, and its light probes.
#include <cstdint>
#include <utility>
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
    // The scene's light maps; every SetLightmaps counts as a change, so that holders of a copy
    // can tell when to read them again.
    static const std::vector<LightmapData>& lightmaps() { return lightmaps_; }
    static void SetLightmaps(std::vector<LightmapData> maps) {
        lightmaps_ = std::move(maps);
        ++changeCount_;
    }
    static uint64_t lightmapsChangeCount() { return changeCount_; }
    static inline LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;
    static LightProbes* lightProbes();
    static void SetLightProbes(LightProbes* probes);

    // The light map of a renderer's index (null: out of range, or no colour map there).
    static Texture2D* ColorAt(int lightmapIndex);

    static void Reset();

private:
    static inline std::vector<LightmapData> lightmaps_;
    static inline uint64_t changeCount_ = 0;
};

} // namespace Zemble
