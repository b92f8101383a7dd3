/*
 * Supplies the string constants used as keys of the feature settings map, plus a table that lists
 * them in a fixed order. Registration walks that table by index and pairs each name with the
 * settings object in the same position, so the table's order matters as much as the spelling.
 */
#pragma once
// The names under which scene render features are registered and switched.
namespace Vesk::Rendering::SRP {

struct FeaturesName {
    static constexpr const char* HightFog = "HightFog";
    static constexpr const char* SceneShadowProjector = "SceneShadowProjector";
    static constexpr const char* LensFare = "LensFare";
    static constexpr const char* WaterReflection = "WaterReflection";
    static constexpr const char* VolumeLight = "VolumeLight";
    static constexpr const char* DepthMap = "DepthMap";
    static constexpr const char* Outline = "Outline";
    static constexpr const char* Projector = "Projector";
    static constexpr const char* Reflection = "Reflection";
    static constexpr const char* UnderWater = "UnderWater";
    static constexpr const char* Grab = "Grab";
    static constexpr const char* PlanarShadow = "PlanarShadow";
    static constexpr const char* ToonMask = "ToonMask";
    static constexpr const char* RoleOcclusion = "RoleOcclusion";
    static constexpr const char* VolumeCloud = "VolumeCloud";
    static constexpr const char* Snapshot = "Snapshot";

    // Must keep the order of QzFeaturesSettings::Slots: index 0 is HightFog and index 15 is
    // Snapshot in both. Swapping two entries here alone would still compile but register each of
    // the two settings under the other's name.
    static constexpr const char* All[16] = {HightFog,   SceneShadowProjector, LensFare,     WaterReflection,
                                            VolumeLight, DepthMap,            Outline,      Projector,
                                            Reflection,  UnderWater,          Grab,         PlanarShadow,
                                            ToonMask,    RoleOcclusion,       VolumeCloud,  Snapshot};
};

} // namespace Vesk::Rendering::SRP
