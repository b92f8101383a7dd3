/*
 * Gives C++ code one fixed key per terrain shader property, so that a value is bound by a ready
 * PropertyId and not by a string at each call. The struct has no methods and no state that
 * changes; a caller passes a member straight to a material setter, as TerrainSplats::Apply does
 * for the splat arrays and the packed splat vectors. The string in the braces ties a key to the
 * shader, while the member name matters to C++ alone. The two differ in places, so renaming one
 * does not carry over to the other.
 */
#pragma once
// The shader properties of the terrain module, interned once (names as the terrain shaders
// spell them).
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP::Terrain {

// Being static inline, the members are defined here and still exist once for the whole program,
// however many sources include the header. They are const, so a key cannot be pointed at another
// property later.
struct TerrainShaderID {
    static inline const Zemble::PropertyId CameraPos{"terrain_CameraPos"};
    static inline const Zemble::PropertyId BufferWithArgs{"terrain_BufferWithArgs"};
    static inline const Zemble::PropertyId PatchUseBakeInfo{"terrain_PatchUseBakeInfo"};
    static inline const Zemble::PropertyId PatchBakeInfoArray{"terrain_PatchBakeInfoArray"};
    static inline const Zemble::PropertyId PatchsPosOSArray{"terrain_PatchsPosOSArray"};
    static inline const Zemble::PropertyId PatchsPosOSArraySize{"terrain_PatchsPosOSArraySize"};
    static inline const Zemble::PropertyId PatchsLodLevelArray{"terrain_PatchsLodLevelArray"};
    static inline const Zemble::PropertyId PatchMaxLodCount{"terrain_PatchMaxLodCount"};
    static inline const Zemble::PropertyId PatchLodSettingArray{"terrain_PatchLodSettingArray"};
    static inline const Zemble::PropertyId PatchShaderLodSettingArray{"terrain_PatchShaderLodSettingArray"};
    static inline const Zemble::PropertyId PatchGlobalKeyWordFlag{"terrain_PatchGlobalKeyWordFlag"};
    static inline const Zemble::PropertyId PatchIds{"terrain_PatchIds"};
    static inline const Zemble::PropertyId PatchIdOffset{"terrain_PatchIdOffset"};
    static inline const Zemble::PropertyId TerrainPos{"terrain_TerrainPos"};
    static inline const Zemble::PropertyId TerrainSize{"terrain_TerrainSize"};
    static inline const Zemble::PropertyId PatchSize{"terrain_PatchSize"};
    // The spelling is part of the key: a string spelled otherwise names a different property, and
    // a value set through it would not reach the shader. Change it only together with the shaders.
    static inline const Zemble::PropertyId HeightmapResoulution{"terrain_HeightmapResoulution"};
    static inline const Zemble::PropertyId HeightmapTexture{"terrain_HeightmapTexture"};
    static inline const Zemble::PropertyId NormalmapTexture{"terrain_NormalmapTexture"};
    // The prefix is not uniform from here on: this string starts with an underscore and the three
    // PerDraw strings have no prefix, so a search of the shaders for terrain_ does not find them
    // all.
    static inline const Zemble::PropertyId PatchMatrix{"_PatchMatrix"};
    // A separate property from terrain_PatchsPosOSArray; setting one leaves the other as it was.
    static inline const Zemble::PropertyId PatchsPosOSArrayPerDraw{"PatchsPosOSArrayPerDraw"};
    static inline const Zemble::PropertyId PatchsLodLevelArrayPerDraw{"PatchsLodLevelArrayPerDraw"};
    static inline const Zemble::PropertyId PatchIdsPerDraw{"PatchIdsPerDraw"};
    static inline const Zemble::PropertyId SplatControl{"terrain_SplatControl"};
    static inline const Zemble::PropertyId SplatID{"terrain_SplatID"};
    static inline const Zemble::PropertyId Transition{"terrain_Transition"};
    static inline const Zemble::PropertyId SplatTexture2DArray{"terrain_SplatTexture2DArray"};
    static inline const Zemble::PropertyId NormalMap2DArray{"terrain_NormalMap2DArray"};
    static inline const Zemble::PropertyId MaskMap2DArray{"terrain_MaskMap2DArray"};
    // Four vectors per splat item, filled by TerrainSplats::GetSplatInfoArray: those of item 3 are
    // elements 12 to 15.
    static inline const Zemble::PropertyId TerrainSplatInfoArray{"terrain_TerrainSplatInfoArray"};
    static inline const Zemble::PropertyId MaskTexture{"terrain_MaskTexture"};
    static inline const Zemble::PropertyId ObjectToWorldArray{"terrain_ObjectToWorldArray"};
    static inline const Zemble::PropertyId ObjectToWorldArraySize{"terrain_ObjectToWorldArraySize"};
    static inline const Zemble::PropertyId ObjectToWorldIndices{"terrain_ObjectToWorldIndices"};
    static inline const Zemble::PropertyId ObjectToWorldIndexOffset{"terrain_ObjectToWorldIndexOffset"};
    static inline const Zemble::PropertyId DetailCulling{"terrain_DetailCulling"};
    static inline const Zemble::PropertyId DetailLodParams{"terrain_DetailLodParams"};
    static inline const Zemble::PropertyId DtailMulDensity{"terrain_DtailMulDensity"};
    static inline const Zemble::PropertyId DetailOwnTilesBornIndices{"terrain_DetailOwnTilesBornIndices"};
    static inline const Zemble::PropertyId DetailOwnTilesPositions{"terrain_DetailOwnTilesPositions"};
    static inline const Zemble::PropertyId DetailOwnTilesCounters{"terrain_DetailOwnTilesCounters"};
    static inline const Zemble::PropertyId DetailOwnTilesCountersSize{"terrain_DetailOwnTilesCountersSize"};
    static inline const Zemble::PropertyId DetailBoundsExtents{"terrain_DetailBoundsExtents"};
    static inline const Zemble::PropertyId DetailMaxLodLevel{"terrain_DetailMaxLodLevel"};
    // The string has a lower-case d after terrain_, unlike the member name; the next one does too.
    static inline const Zemble::PropertyId DetailFlagArray{"terrain_detailFlagArray"};
    static inline const Zemble::PropertyId DetailBakeShadowColor{"terrain_detailBakeShadowColor"};
    static inline const Zemble::PropertyId EffectTouchCount{"terrainEffect_TouchCount"};
    static inline const Zemble::PropertyId EffectTouchPositions{"terrainEffect_TouchPositions"};
    static inline const Zemble::PropertyId DebugInfo{"terrain_DebugInfo"};
    static inline const Zemble::PropertyId DetailDebugCounter{"terrain_DetailDebugCounter"};
};

} // namespace Vesk::Rendering::SRP::Terrain
