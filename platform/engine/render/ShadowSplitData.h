#pragma once
// What one shadow cascade covers: the sphere around its slice of the view (casters outside
// it are not drawn into the cascade) and the fraction of it over which cascades blend.
#include "platform/engine/math/Vector4.h"

namespace Zemble {

struct ShadowSplitData {
    Vector4 cullingSphere;  // centre and radius
    float shadowCascadeBlendCullingFactor = 1.0f;
};

} // namespace Zemble
