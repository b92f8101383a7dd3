/*
 * Gathers the positions of the live touchers, newest first, and hands them with their count to the
 * shaders as globals. Apply also prunes touchers whose reference has become null as it walks the
 * list. The shader keyword is on only while at least one live toucher was found.
 */
#include "render/modules/terrain/TerrainDetailTouchEffect.h"

#include <algorithm>

#include "platform/engine/render/CommandBuffer.h"
#include "render/modules/terrain/TerrainKeyword.h"
#include "render/modules/terrain/TerrainShaderID.h"

namespace Vesk::Rendering::SRP::Terrain {

void TerrainDetailTouchEffect::RemoveToucher(Zemble::Transform* toucher) {
    auto it = std::find_if(touchers.begin(), touchers.end(), [&](const auto& t) { return t.get() == toucher; });
    if (it != touchers.end()) touchers.erase(it);
}

void TerrainDetailTouchEffect::Apply(Zemble::CommandBuffer& cmd) {
    int n = 0;
    // Walking from the back takes the newest first and lets an entry be erased without shifting
    // those still to be visited.
    for (size_t i = touchers.size(); i-- > 0 && n < kMaxTouchers;) {
        Zemble::Transform* t = touchers[i].get();
        if (!t) {
            touchers.erase(touchers.begin() + long(i));
            continue;
        }
        const Zemble::Vector3 p = t->position();
        touchPositions[size_t(n++)] = Zemble::Vector4(p.x, p.y, p.z, 0);
    }
    if (n > 0) {
        cmd.EnableShaderKeyword(TerrainKeyword::ENABLE_TERRAIN_EFFECT_TOUCH);
        cmd.SetGlobalFloat(TerrainShaderID::EffectTouchCount, float(n));
        cmd.SetGlobalVectorArray(TerrainShaderID::EffectTouchPositions, std::vector<Zemble::Vector4>(touchPositions.begin(), touchPositions.end()));
    } else {
        cmd.DisableShaderKeyword(TerrainKeyword::ENABLE_TERRAIN_EFFECT_TOUCH);
    }
}

} // namespace Vesk::Rendering::SRP::Terrain
