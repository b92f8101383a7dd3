#pragma once
// The asset classes that the effect and actor modules pick their per-class values by.
#include <cstdint>

namespace Vesk::Rendering::SRP::Modules {

enum class AssetMaskFlag : int32_t {
    Default = 1,
    UI = 2,
    Scene = 4,
    SoftParticle = 8,
    AttachEffect = 16,
    Role = 32,
    RolePart = 64,
    RoleFollower = 128
};
constexpr AssetMaskFlag operator|(AssetMaskFlag a, AssetMaskFlag b) { return AssetMaskFlag(int32_t(a) | int32_t(b)); }
constexpr bool HasFlag(int32_t mask, AssetMaskFlag bit) { return (mask & int32_t(bit)) != 0; }

// Marker classes of the namespace; they have no members.
class ModulesCore {};
class SRPQualityUtility {};

} // namespace Vesk::Rendering::SRP::Modules
