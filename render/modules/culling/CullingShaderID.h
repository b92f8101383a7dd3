/*
 * Names the inputs of the pyramid kernels and of the GPU culling tests, so that HizGenerator and
 * GPUCullingUtility set values under the strings the compute shaders use.
 */
#pragma once
// The shader properties that the Hi-Z generator and the culling uniforms set, interned once.
#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP::Culling {

struct CullingShaderID {
    // While the pyramid is built, SourceTex and DestTex are bound to the same texture at
    // neighbouring mip levels.
    static inline const Zemble::PropertyId SourceTex{"_SourceTex"};
    static inline const Zemble::PropertyId DestTex{"_DestTex"};
    static inline const Zemble::PropertyId DepthMap{"_DepthMap"};
    static inline const Zemble::PropertyId HizMipmapParams{"_HizMipmapParams"};
    // Receives the matrix saved with the pyramid, whereas CameraVPMatrix receives the one used for
    // the size test.
    static inline const Zemble::PropertyId LastCameraVPMatrix{"_LastCameraVPMatrix"};
    static inline const Zemble::PropertyId CameraVPMatrix{"_CameraVPMatrix"};
    static inline const Zemble::PropertyId FrustumPlanes{"_FrustumPlanes"};
    static inline const Zemble::PropertyId FrusutmBoundsMinPos{"_FrusutmBoundsMinPos"};
    static inline const Zemble::PropertyId FrusutmBoundsMaxPos{"_FrusutmBoundsMaxPos"};
    static inline const Zemble::PropertyId CameraParams{"_CameraParams"};
    static inline const Zemble::PropertyId CameraDir{"_CameraDir"};
    static inline const Zemble::PropertyId CameraPosition{"_CameraPosition"};
    static inline const Zemble::PropertyId HizMipmap{"_HizMipmap"};
    static inline const Zemble::PropertyId IsUseHizCulling{"_IsUseHizCulling"};
    static inline const Zemble::PropertyId IsUseFrustumCulling{"_IsUseFrustumCulling"};
    static inline const Zemble::PropertyId IsUseSizeCulling{"_IsUseSizeCulling"};
    static inline const Zemble::PropertyId IsUseBackfaceCulling{"_IsUseBackfaceCulling"};
    // x is the screen size and y the near distance.
    static inline const Zemble::PropertyId CullingSizeParams{"_CullingSizeParams"};
    // x and y are the pyramid's width and height, z its number of mip levels.
    static inline const Zemble::PropertyId HizResParams{"_HizResParams"};
};

} // namespace Vesk::Rendering::SRP::Culling
