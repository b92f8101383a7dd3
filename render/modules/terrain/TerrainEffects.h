#pragma once
// Global shader inputs the detail renderers apply right after their instance draws. The only
// effect type is the grass touch.
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Zemble {
class CommandBuffer;
}

namespace Vesk::Rendering::SRP::Terrain {

enum class TerrainEffectType : int32_t { Touch = 0 };

class ITerrainEffect {
public:
    virtual ~ITerrainEffect() = default;
    virtual void Apply(Zemble::CommandBuffer& cmd) = 0;
    virtual TerrainEffectType GetEffectType() const = 0;
};

class TerrainEffects {
public:
    static TerrainEffects& Instance();
    static std::unordered_set<ITerrainEffect*>& effects();

    void AddEffect(ITerrainEffect* effect) { effects().insert(effect); }
    void RemoveEffect(ITerrainEffect* effect) { effects().erase(effect); }
    void CollectByType(TerrainEffectType type, std::vector<ITerrainEffect*>& list) const;
};

} // namespace Vesk::Rendering::SRP::Terrain
