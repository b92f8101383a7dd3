#pragma once
// Culling: what one camera sees. Renderers count when enabled on an active object, on a
// layer in the mask, not forced off, with world bounds touching the frustum; each seen
// renderer's scripts hear that it is about to be rendered (once per camera and frame, with
// the camera as Camera::current()). Directional lights are always visible; point and spot
// lights when their range's sphere touches the frustum. Lights, reflection probes and shadow
// casters are gathered only when the parameters' culling options ask for them. Before all
// that, the camera's own scripts hear OnPreCull.
#include "platform/engine/render/CullingResults.h"

namespace Zemble {

class Culling {
public:
    static CullingResults Cull(const CullingParameters& parameters);
    // OnPreCull on the live scripts of the camera's object.
    static void RaisePreCull(Camera* camera);
};

} // namespace Zemble
