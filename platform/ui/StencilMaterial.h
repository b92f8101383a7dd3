#pragma once
// StencilMaterial: shared stencil variants of materials. Add hands out the one material for a
// base material and stencil setting, counting its users; Remove gives one use back and the
// variant goes with its last user.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/RenderState.h"

namespace Zemble {


class StencilMaterial {
public:
    static Material* Add(Material* baseMaterial, int stencilID, StencilOp operation, CompareFunction compareFunction,
                         int colorWriteMask, int readMask = 255, int writeMask = 255);
    static void Remove(Material* customMaterial);
    static void ClearAll();
    // Users of a handed-out variant (0 when it is not one).
    static int UseCount(const Material* customMaterial);
};

} // namespace Zemble
