#include "platform/engine/render/CullingResults.h"

#include <numeric>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {

std::vector<int> CullingResults::GetLightIndexMap() const {
    if (mapSet_) return lightIndexMap_;
    std::vector<int> map(visibleLights.size());
    std::iota(map.begin(), map.end(), 0);
    return map;
}

bool CullingResults::SetLightIndexMap(const std::vector<int>& map) {
    if (map.size() != visibleLights.size()) return false;
    lightIndexMap_ = map;
    mapSet_ = true;
    return true;
}

bool CullingResults::GetShadowCasterBounds(int visibleLightIndex, Bounds& bounds) const {
    if (visibleLightIndex < 0 || static_cast<size_t>(visibleLightIndex) >= visibleLights.size()) return false;
    const Light* light = visibleLights[static_cast<size_t>(visibleLightIndex)].light;
    if (!light || light->shadows == LightShadows::None) return false;
    bool any = false;
    for (Renderer* r : shadowCasters) {
        if (!(light->cullingMask & (1 << r->gameObject()->layer()))) continue;
        Bounds b = r->bounds();
        if (!any) bounds = b;
        else bounds.Encapsulate(b);
        any = true;
    }
    return any;
}

} // namespace Zemble
