/*
 * Holds the shader property ids shared by all bloom effects as static data, with one up and one
 * down id per pyramid level. BloomPost's constructor calls Resolve before it builds its targets
 * from these ids.
 */
#pragma once
// Property ids of the bloom passes, resolved once by the first bloom effect.
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

struct BloomConstantBuffer {
    static constexpr int32_t maxPyramidLevels = 8;
    static inline int32_t params = 0, mainTexLowMip = 0, bloomMaskFactor = 0;
    static inline std::array<int32_t, maxPyramidLevels> mipUp{}, mipDown{};
    static void Resolve() {
        // A non-zero params marks the ids as resolved, so later effects return here.
        if (params != 0) return;
        params = Zemble::PropertyId("_Params").id;
        mainTexLowMip = Zemble::PropertyId("_MainTexLowMip").id;
        bloomMaskFactor = Zemble::PropertyId("_BloomMaskFactor").id;
        for (int32_t i = 0; i < maxPyramidLevels; ++i) {
            mipUp[size_t(i)] = Zemble::PropertyId("_BloomMipUp" + std::to_string(i)).id;
            mipDown[size_t(i)] = Zemble::PropertyId("_BloomMipDown" + std::to_string(i)).id;
        }
    }
};

} // namespace Vesk::Rendering::SRP
