#pragma once
// The two visibility tests that culling jobs run on worker threads. Pure and stateless.
#include <span>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Vesk::Rendering::SRP::Culling {

class CPUCullingUtility {
public:
    // Planes as (normal, distance), normals pointing inwards. A box touching a plane from the
    // inside (the sum exactly 0) counts as inside.
    static bool IntersectsFrustum(std::span<const Zemble::Vector4> planes, const Zemble::Vector3& center, const Zemble::Vector3& extents);
    // The box's largest half-size over its distance times tan(fov / 2) against the threshold;
    // a camera at the centre (distance 0) or a NaN ratio counts as visible.
    static bool IsScreenSizeVisible(const Zemble::Vector3& cameraPosition, float fieldOfView, const Zemble::Vector3& center,
                                    const Zemble::Vector3& extents, float threshold);
};

} // namespace Vesk::Rendering::SRP::Culling
