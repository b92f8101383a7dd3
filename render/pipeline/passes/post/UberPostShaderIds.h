/*
 * Holds the shader property ids as static members shared by all users of the header, so UberPost
 * can set values by number without looking up names for each frame.
 */
#pragma once
// Property ids the uber pass sets, resolved once by the uber pass's constructor.
#include <cstdint>

#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

struct UberPostShaderIds {
    // Zero until Resolve has run, so nothing may set properties through these before then.
    static inline int32_t bloomParams = 0, bloomTexture = 0, lensDirtTexture = 0, lensDirtParams = 0, lensDirtIntensity = 0, lutParams = 0,
                          distortionParams = 0, mainTex = 0;
    // The strings must match the names the shader programs read, such as _Bloom_Params in the uber
    // program.
    static void Resolve() {
        bloomParams = Zemble::PropertyId("_Bloom_Params").id;
        bloomTexture = Zemble::PropertyId("_Bloom_Texture").id;
        lensDirtTexture = Zemble::PropertyId("_LensDirt_Texture").id;
        lensDirtParams = Zemble::PropertyId("_LensDirt_Params").id;
        lensDirtIntensity = Zemble::PropertyId("_LensDirt_Intensity").id;
        lutParams = Zemble::PropertyId("_Lut_Params").id;
        distortionParams = Zemble::PropertyId("_Distortion_Params").id;
        mainTex = Zemble::PropertyId("_MainTex").id;
    }
};

} // namespace Vesk::Rendering::SRP
