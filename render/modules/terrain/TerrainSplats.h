#pragma once
// The terrain's splat layers, packed on demand into three texture arrays (albedo, normal,
// mask) and 64 parameter vectors that the terrain shader indexes by splat id.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/assets/Texture2DArray.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector4.h"
#include "render/pipeline/settings/TerrainSetting.h"

namespace Zemble {
class Material;
}

namespace Vesk::Rendering::SRP::Terrain {

struct TerrainSplatItem {
    Zemble::Ref<Zemble::Texture> splatTexture;  // required
    Zemble::Ref<Zemble::Texture> normalMap;
    Zemble::Ref<Zemble::Texture> maskMap;
    float normalScale = 1.0f;
    float height = 0.0f;
    float metallic = 0.0f;
    float roughness = 1.0f;
    Zemble::Vector4 splatUV{1, 1, 0, 0};  // tiling (x, y), offset (z, w)
};
ZEMBLE_RECORD(TerrainSplatItem, ZEMBLE_MEMBER(splatTexture), ZEMBLE_MEMBER(normalMap), ZEMBLE_MEMBER(maskMap), ZEMBLE_MEMBER(normalScale),
              ZEMBLE_MEMBER(height), ZEMBLE_MEMBER(metallic), ZEMBLE_MEMBER(roughness), ZEMBLE_MEMBER(splatUV))

class TerrainSplats {
public:
    std::vector<TerrainSplatItem> splatItemList;
    std::optional<std::vector<Zemble::Vector4>> splatInfoArray;
    bool hasNormalMap = false;
    bool hasMaskMap = false;
    Zemble::Ref<Zemble::Texture2DArray> splatTexture2DArray;
    Zemble::Ref<Zemble::Texture2DArray> normalMap2DArray;
    Zemble::Ref<Zemble::Texture2DArray> maskMap2DArray;
    bool isDirty = true;

    void MarkDirty() { isDirty = true; }
    void Apply(Zemble::Material& material);
    const std::vector<Zemble::Vector4>& GetSplatInfoArray();
    ShaderKeywordFlag GetKeywordFlags() const;
    void Release();

private:
    void BuildAlbedoArray();
    void BuildNormalArray();
    void BuildMaskArray();
};
// Stored: the items; the arrays and the packed parameters are made from them at run time.
ZEMBLE_RECORD(TerrainSplats, ZEMBLE_MEMBER(splatItemList))

} // namespace Vesk::Rendering::SRP::Terrain
