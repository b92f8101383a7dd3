// A terrain asset's heightmap record as stored (resolution and base64 little-endian heights),
// then the height queries over it. The first byte picks whether the text is the record's JSON
// or only its packed heights.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/PackedArray.h"
#include "render/modules/terrain/TerrainHeightmap.h"

using Vesk::Rendering::SRP::Terrain::TerrainHeightmap;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzSupport::Text(data + 1, size - 1);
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
