#pragma once
// What Cull found for one camera: the visible renderers, lights and the map from visible
// lights to the indices shaders see, and where shadow casters are.
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/render/CullingParameters.h"
#include "platform/engine/render/VisibleLight.h"

namespace Zemble {

class Renderer;

class CullingResults {
public:
    CullingParameters parameters;
    std::vector<Renderer*> visibleRenderers;
    std::vector<VisibleLight> visibleLights;
    // Renderers within the shadow distance that cast shadows, whether seen or not.
    std::vector<Renderer*> shadowCasters;

    // One entry per visible light: the index shaders get for it, -1 for none. Starts as 0, 1, ...
    std::vector<int> GetLightIndexMap() const;
    // A map of another length is refused.
    bool SetLightIndexMap(const std::vector<int>& map);
    // The union of the shadow casters' bounds; false when the light casts none on them.
    bool GetShadowCasterBounds(int visibleLightIndex, Bounds& bounds) const;

private:
    std::vector<int> lightIndexMap_;
    bool mapSet_ = false;
};

} // namespace Zemble
