#pragma once
// The Hi-Z occlusion test of the reference culling kernels, against the pyramid and the
// view-projection of the frame that built it ("_HizMipmap", "_LastCameraVPMatrix",
// "_HizResParams", switch "_IsUseHizCulling"). A box is hidden when its nearest depth lies
// behind the farthest depth stored over its screen rectangle (see HizGenerator for the
// convention). Boxes reaching behind the camera are visible.
#include "platform/engine/math/Vector3.h"

namespace Zemble {
class ComputeKernelContext;
}

namespace Vesk::Rendering::SRP::Culling {

class HizOcclusion {
public:
    static bool IsVisible(const Zemble::ComputeKernelContext& k, const Zemble::Vector3& center, const Zemble::Vector3& extents);
};

} // namespace Vesk::Rendering::SRP::Culling
