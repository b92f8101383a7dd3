// A terrain asset's heightmap record as stored (resolution and base64 little-endian heights),
// then the height queries over it. The first byte picks whether the text is the record's JSON,
// only its packed heights, or (low two bits set) the whole terrain asset's document, read as a
// bundle reads it (references name a few fixed assets), then queried and its splats packed.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzDataAsset.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/PackedArray.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/core/GameObject.h"
#include "render/modules/terrain/SRPTerrainData.h"
#include "render/modules/terrain/TerrainHeightmap.h"

using Vesk::Rendering::SRP::Terrain::SRPTerrainData;
using Vesk::Rendering::SRP::Terrain::TerrainHeightmap;

namespace {

// "texture", "material" and "prefab" name assets; anything else is missing.
Zemble::Object* Resolve(const nlohmann::json& value) {
    static Zemble::Ref<Zemble::Texture2D> texture = Zemble::Object::Create<Zemble::Texture2D>(4, 4);
    static Zemble::Ref<Zemble::Material> material = Zemble::Material::Create(Zemble::Shader::Create("Fuzz/Terrain"));
    static Zemble::Ref<Zemble::GameObject> prefab = Zemble::GameObject::Create("Tuft");
    if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string()) return nullptr;
    const std::string name = value["asset"].get<std::string>();
    if (name == "texture") return texture.get();
    if (name == "material") return material.get();
    if (name == "prefab") return prefab.get();
    return nullptr;
}

void ReadAsset(const std::string& text) {
    SRPTerrainData* data = FuzzSupport::ReadDataAsset<SRPTerrainData>(text, Resolve);
    if (!data) return;
    if (data->heightmap.heightmapResolution <= 1025) {
        data->GetHeight(3.5f, -2.0f, true);
        data->GetHeight(1e9f, 7.25f, false);
    }
    data->terrainSplats.GetSplatInfoArray();
    for (auto& layer : data->detailLayers)
        for (auto& obj : layer.detailObjs) obj.HasInstanceLists();
    Zemble::Object::DestroyImmediate(data);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    SRPTerrainData::RegisterType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
    if ((data[0] & 3) == 3) {
        ReadAsset(text);
        return 0;
    }
    TerrainHeightmap h;
    if (data[0] & 1) {
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return 0;
        try {
            Vesk::Rendering::SRP::Terrain::from_json(j, h);
        } catch (const nlohmann::json::exception&) {
            return 0;  // a field of the wrong type
        }
        // Keep the grid small enough for a fuzzer's memory.
        if (h.heightmapResolution > 1025) return 0;
    } else {
        auto values = Zemble::PackedArray::Decode<float>(text);
        if (values && Zemble::PackedArray::Decode<float>(Zemble::PackedArray::Encode<float>(std::span<const float>(*values))) != values &&
            std::all_of(values->begin(), values->end(), [](float f) { return !std::isnan(f); }))
            std::abort();  // encoding must round-trip
        h.heightmapResolution = int(data[0] >> 1);
        if (values) h.heights = std::move(*values);
    }
    h.GetSample(-3, 5000);
    h.GetSample(h.heightmapResolution / 2, 7);
    h.GetCollisionHeights();
    return 0;
}
