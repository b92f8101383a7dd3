#pragma once
// Grass bends away from up to five moving objects: the newest five live touchers' positions go
// to the detail shaders.
#include <array>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector4.h"
#include "render/modules/terrain/TerrainEffects.h"

namespace Vesk::Rendering::SRP::Terrain {

class TerrainDetailTouchEffect : public ITerrainEffect {
public:
    static constexpr int kMaxTouchers = 5;

    std::vector<Zemble::Ref<Zemble::Transform>> touchers;
    std::array<Zemble::Vector4, kMaxTouchers> touchPositions{};

    TerrainEffectType GetEffectType() const override { return TerrainEffectType::Touch; }
    void AddToucher(Zemble::Transform* toucher) { touchers.emplace_back(toucher); }
    void RemoveToucher(Zemble::Transform* toucher);
    void ClearTouchers() { touchers.clear(); }
    void Apply(Zemble::CommandBuffer& cmd) override;
};

} // namespace Vesk::Rendering::SRP::Terrain
