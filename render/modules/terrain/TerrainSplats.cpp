/*
 * Turns a list of splat items into the textures and vectors that a terrain material binds. Apply
 * drives it: on a dirty list it rebuilds the three arrays and drops the cached vectors, then binds
 * all four, and GetSplatInfoArray packs the vectors if none are cached. Builders and packing walk
 * the same list in the same order, which is what makes a packed index point at the right array
 * element.
 */
#include "render/modules/terrain/TerrainSplats.h"

#include <algorithm>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/render/Graphics.h"
#include "render/modules/terrain/TerrainCore.h"
#include "render/modules/terrain/TerrainShaderID.h"

namespace Vesk::Rendering::SRP::Terrain {

namespace {

// Clears the reference as well as destroying the object, since BuildAlbedoArray tests it to tell
// whether the array still has to be made.
void DestroyArray(Zemble::Ref<Zemble::Texture2DArray>& array) {
    if (array) Zemble::Object::DestroyImmediate(array.get());
    array = {};
}

// A texture that is neither a 2D texture nor a 2D array counts as RGBA32.
Zemble::TextureFormat FormatOf(const Zemble::Texture& t) {
    if (auto* t2 = dynamic_cast<const Zemble::Texture2D*>(&t)) return t2->format();
    if (auto* ta = dynamic_cast<const Zemble::Texture2DArray*>(&t)) return ta->format();
    return Zemble::TextureFormat::RGBA32;
}

// An array shaped after `first`, `depth` elements, repeat wrap and bilinear filtering.
Zemble::Texture2DArray* MakeArray(const Zemble::Texture& first, int depth, const char* name) {
    auto* array = Zemble::Object::Create<Zemble::Texture2DArray>(first.width(), first.height(), depth, FormatOf(first), first.mipmapCount() > 1);
    array->SetName(name);
    array->SetWrapMode(Zemble::TextureWrapMode::Repeat);
    array->SetFilterMode(Zemble::FilterMode::Bilinear);
    return array;
}

void CopyAllMips(Zemble::Texture* source, Zemble::Texture2DArray* array, int element) {
    // The smaller count bounds the loop, so neither side is asked for a level it lacks: with 10
    // levels in the source and 8 in the array, levels 0 to 7 are copied.
    const int mips = std::min(source->mipmapCount(), array->mipmapCount());
    for (int m = 0; m < mips; ++m) Zemble::Graphics::CopyTexture(source, 0, m, array, element, m);
}

} // namespace

// The element number is the item's own index, so an item without a texture leaves a gap and does
// not shift later ones. With textures on items 1 and 2 of three, the array has depth 3, is shaped
// after item 1, and elements 1 and 2 are written.
void TerrainSplats::BuildAlbedoArray() {
    DestroyArray(splatTexture2DArray);
    for (size_t i = 0; i < splatItemList.size(); ++i) {
        Zemble::Texture* texture = splatItemList[i].splatTexture.get();
        if (!texture) continue;
        if (!splatTexture2DArray) splatTexture2DArray = MakeArray(*texture, int(splatItemList.size()), "terrain_SplatTexture2DArray");
        CopyAllMips(texture, splatTexture2DArray.get(), int(i));
    }
}

// Packs only the maps that exist, in item order: with maps on items 0 and 2 the depth is 2 and
// item 2 uses element 1. GetSplatInfoArray counts the same way, so the two must change together.
void TerrainSplats::BuildNormalArray() {
    DestroyArray(normalMap2DArray);
    std::vector<Zemble::Texture*> maps;
    for (const TerrainSplatItem& item : splatItemList)
        if (item.normalMap) maps.push_back(item.normalMap.get());
    if (maps.empty()) return;
    normalMap2DArray = MakeArray(*maps.front(), int(maps.size()), "terrain_NormalMap2DArray");
    for (size_t k = 0; k < maps.size(); ++k) CopyAllMips(maps[k], normalMap2DArray.get(), int(k));
}

void TerrainSplats::BuildMaskArray() {
    DestroyArray(maskMap2DArray);
    std::vector<Zemble::Texture*> maps;
    for (const TerrainSplatItem& item : splatItemList)
        if (item.maskMap) maps.push_back(item.maskMap.get());
    if (maps.empty()) return;
    // One element per splat item; those past the collected maps stay unwritten.
    maskMap2DArray = MakeArray(*maps.front(), int(splatItemList.size()), "terrain_MaskMap2DArray");
    for (size_t k = 0; k < maps.size(); ++k) CopyAllMips(maps[k], maskMap2DArray.get(), int(k));
}

// An edit to splatItemList shows only after MarkDirty; until then the existing arrays and vectors
// are bound again.
void TerrainSplats::Apply(Zemble::Material& material) {
    if (isDirty) {
        isDirty = false;
        BuildAlbedoArray();
        BuildNormalArray();
        BuildMaskArray();
        // The cached vectors hold indices into the old arrays, so they must go with them.
        splatInfoArray.reset();
    }
    material.SetTexture(TerrainShaderID::SplatTexture2DArray, splatTexture2DArray.get());
    material.SetTexture(TerrainShaderID::NormalMap2DArray, normalMap2DArray.get());
    material.SetTexture(TerrainShaderID::MaskMap2DArray, maskMap2DArray.get());
    material.SetVectorArray(TerrainShaderID::TerrainSplatInfoArray, GetSplatInfoArray());
}

// The reference points into the cache and holds only until the next reset, by Release or by Apply
// on a dirty list.
const std::vector<Zemble::Vector4>& TerrainSplats::GetSplatInfoArray() {
    if (splatInfoArray) return *splatInfoArray;
    hasNormalMap = hasMaskMap = false;
    std::vector<Zemble::Vector4> vectors(size_t(4 * TerrainCore::MaxSplatCount));
    int32_t n = 0, m = 0;
    const size_t count = std::min(splatItemList.size(), size_t(TerrainCore::MaxSplatCount));
    for (size_t i = 0; i < splatItemList.size(); ++i) {
        const TerrainSplatItem& item = splatItemList[i];
        int32_t normalIndex = item.normalMap ? n++ : -1;
        int32_t maskIndex = item.maskMap ? m++ : -1;
        float normalScale = item.normalScale;
        Zemble::Vector4 maskWeight(1, 1, 1, 1);
        // Both flags must be taken before -1 is replaced by 0 below, or every item would seem to
        // have a map.
        hasNormalMap |= normalIndex >= 0;
        hasMaskMap |= maskIndex >= 0;
        // Without a map of its own an item samples element 0 at no strength.
        if (normalIndex < 0) normalIndex = 0, normalScale = 0.0f;
        if (maskIndex < 0) maskIndex = 0, maskWeight = Zemble::Vector4(0, 0, 0, 0);
        // Keeps the writes inside the fixed-size vector; items past MaxSplatCount still count
        // towards the two flags.
        if (i >= count) continue;
        // Item 2 fills vectors 8 to 11.
        vectors[4 * i] = Zemble::Vector4(float(normalIndex), float(maskIndex), 0, 0);
        vectors[4 * i + 1] = Zemble::Vector4(normalScale, item.height, item.metallic, item.roughness);
        vectors[4 * i + 2] = item.splatUV;
        vectors[4 * i + 3] = maskWeight;
    }
    splatInfoArray = std::move(vectors);
    return *splatInfoArray;
}

// Reports what the last packing found, so it gives None until GetSplatInfoArray has run.
ShaderKeywordFlag TerrainSplats::GetKeywordFlags() const {
    ShaderKeywordFlag flags = ShaderKeywordFlag::None;
    if (hasNormalMap) flags = flags | ShaderKeywordFlag::EnableNormalMap;
    if (hasMaskMap) flags = flags | ShaderKeywordFlag::EnableMaskMap;
    return flags;
}

void TerrainSplats::Release() {
    splatInfoArray.reset();
    DestroyArray(splatTexture2DArray);
    DestroyArray(normalMap2DArray);
    DestroyArray(maskMap2DArray);
}

} // namespace Vesk::Rendering::SRP::Terrain
