/*
 * Keeps one process-wide set of effect pointers, created on first use, which does not own them.
 * CollectByType appends matches to the caller's list in no fixed order.
 */
#include "render/modules/terrain/TerrainEffects.h"

namespace Vesk::Rendering::SRP::Terrain {

TerrainEffects& TerrainEffects::Instance() {
    static TerrainEffects instance;
    return instance;
}

std::unordered_set<ITerrainEffect*>& TerrainEffects::effects() {
    static std::unordered_set<ITerrainEffect*> set;
    return set;
}

void TerrainEffects::CollectByType(TerrainEffectType type, std::vector<ITerrainEffect*>& list) const {
    for (ITerrainEffect* effect : effects())
        if (effect->GetEffectType() == type) list.push_back(effect);
}

} // namespace Vesk::Rendering::SRP::Terrain
