#pragma once
// The LOD culling kernel's own properties, interned once.
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP::LOD {

struct LODCullingShaderID {
    static inline const Zemble::PropertyId CullingObjectDataArraySize{"_CullingObjectDataArraySize"};
    static inline const Zemble::PropertyId CullingObjectDataArray{"_CullingObjectDataArray"};
    static inline const Zemble::PropertyId VisibleObjectDataList{"_VisibleObjectDataList"};
};

} // namespace Vesk::Rendering::SRP::LOD
