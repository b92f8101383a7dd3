#pragma once
// The scene's light probes at a position (or at many) as the spherical-harmonics constants of
// the modules' own draws.
#include <array>
#include <span>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/SphericalHarmonicsL2.h"

namespace Zemble {
class MaterialPropertyBlock;
}

namespace Vesk::Rendering::SRP {

class LightProbeUtility {
public:
    static void ApplyLightProbe(const Zemble::Vector3& position, Zemble::MaterialPropertyBlock& block);
    static void ApplyLightProbe(std::span<const Zemble::Vector3> positions, Zemble::MaterialPropertyBlock& block);
    // One harmonics set as the seven shader constants, in the order "zemble_SHAr", "zemble_SHAg",
    // "zemble_SHAb", "zemble_SHBr", "zemble_SHBg", "zemble_SHBb", "zemble_SHC".
    static std::array<Zemble::Vector4, 7> Pack(const Zemble::SphericalHarmonicsL2& sh);
};

} // namespace Vesk::Rendering::SRP
