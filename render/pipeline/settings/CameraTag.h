#pragma once
// A camera's role, read from its engine tag, and the flag set of roles features register for
// (bit n stands for tag n).
#include <cstdint>

namespace Vesk::Rendering::SRP {

enum class CameraTag : int32_t {
    Untagged = 0,
    SceneCamera = 1,
    PreviewCamera = 2,
    MainCamera = 3,
    UICamera = 4,
    Loading = 5,
    CGCamera = 6
};

// Tags 5 and 6 have no name; 32 and 64 still select them.
enum class CameraTagFlag : int32_t { None = 0, Untagged = 1, SceneCamera = 2, PreviewCamera = 4, MainCamera = 8, UICamera = 16 };

constexpr CameraTagFlag operator|(CameraTagFlag a, CameraTagFlag b) { return CameraTagFlag(int32_t(a) | int32_t(b)); }

} // namespace Vesk::Rendering::SRP
