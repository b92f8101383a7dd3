#pragma once
// StencilMaterial: shared stencil variants of materials. Add hands out the one material for a
// base material and stencil setting, counting its users; Remove gives one use back and the
// variant goes with its last user.
#include "platform/engine/assets/Material.h"

namespace Zemble {

enum class StencilOp { Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5, IncrementWrap = 6, DecrementWrap = 7 };
enum class CompareFunction { Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8 };
namespace ColorWriteMask {
constexpr int Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15;
}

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
