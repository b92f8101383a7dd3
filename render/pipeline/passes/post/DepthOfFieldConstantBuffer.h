/*
 * Holds the static shader ids used by the two depth-of-field paths, which name their temporary
 * textures as well as shader parameters. DepthOfFieldPost's constructor fills them, and they are 0
 * until then.
 */
#pragma once
// Property ids of the depth-of-field passes, resolved by the effect's constructor.
#include <cstdint>

#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

struct DepthOfFieldConstantBuffer {
    // cocParams and halfCoCTexture serve the Gaussian path, newCoCParams and offsets the kernel
    // path.
    static inline int32_t colorTexture = 0, cocParams = 0, newCoCParams = 0, fullCoCTexture = 0, halfCoCTexture = 0, pingTexture = 0,
                          pongTexture = 0, blurTexture = 0, offsets = 0;
    static void Resolve() {
        using Zemble::PropertyId;
        colorTexture = PropertyId("_ColorTexture").id;
        cocParams = PropertyId("_CoCParams").id;
        newCoCParams = PropertyId("_NewCoCParams").id;
        fullCoCTexture = PropertyId("_FullCoCTexture").id;
        halfCoCTexture = PropertyId("_HalfCoCTexture").id;
        pingTexture = PropertyId("_PingTexture").id;
        pongTexture = PropertyId("_PongTexture").id;
        blurTexture = PropertyId("_BlurTexture").id;
        offsets = PropertyId("_Offsets").id;
    }
};

} // namespace Vesk::Rendering::SRP
