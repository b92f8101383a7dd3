#pragma once
// Baked per-patch data of a terrain asset, uploaded to the GPU path as it is.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Vector2.h"

namespace Vesk::Rendering::SRP::Terrain {

struct PatchBakeInfo {
    int32_t keywordFlag = 0;   // the ShaderKeywordFlag bits the patch needs
    Zemble::Vector2 heightOS;  // lowest and highest height, world units above the terrain origin
};
static_assert(sizeof(PatchBakeInfo) == 12);

inline void to_json(nlohmann::json& j, const PatchBakeInfo& p) {
    j = nlohmann::json{{"keywordFlag", p.keywordFlag}, {"heightOS", {p.heightOS.x, p.heightOS.y}}};
}
inline void from_json(const nlohmann::json& j, PatchBakeInfo& p) {
    p.keywordFlag = j.value("keywordFlag", 0);
    p.heightOS = {};
    if (auto it = j.find("heightOS"); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        p.heightOS = Zemble::Vector2((*it)[0].get<float>(), (*it)[1].get<float>());
}

} // namespace Vesk::Rendering::SRP::Terrain
