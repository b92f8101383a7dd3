/*
 * Keeps the integer ids used by the ambient-occlusion passes, which stay zero until Resolve looks
 * them up by name.
 */
#pragma once
// Property ids of the ambient-occlusion passes, resolved by the effect's constructor.
#include <cstdint>

#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

struct AmbientOcclusionConstantBuffer {
    static inline int32_t params = 0, srcTexture = 0, tex1 = 0, tex2 = 0, occlusionTexture = 0, occlusionColor = 0;
    // Must run before a pass uses the ids. Repeated calls store the same ids again, so each new
    // effect may call it.
    static void Resolve() {
        using Zemble::PropertyId;
        params = PropertyId("_ScreenSpaceOcclusionParams").id;
        srcTexture = PropertyId("_SSAO_SrcTexture").id;
        tex1 = PropertyId("_SSAO_Tex1").id;
        tex2 = PropertyId("_SSAO_Tex2").id;
        occlusionTexture = PropertyId("_ScreenSpaceOcclusionTexture").id;
        occlusionColor = PropertyId("_ScreenSpaceOcclusionColor").id;
    }
};

} // namespace Vesk::Rendering::SRP
