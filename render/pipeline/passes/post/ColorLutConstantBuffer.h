/*
 * Holds the static shader ids through which ColorLutPost sets up the table's material and
 * publishes the table. They are 0 until Resolve runs, and it looks them all up again on each call.
 */
#pragma once
// Property ids of the colour-grading table, resolved by the effect's constructor.
#include <cstdint>

#include "platform/engine/assets/PropertyId.h"

namespace Vesk::Rendering::SRP {

struct ColorLutConstantBuffer {
    static inline int32_t lutParams = 0, colorBalance = 0, colorLutTexture = 0, hueSatCon = 0, colorFilter = 0, tonemapParams1 = 0,
                          tonemapParams2 = 0;
    static void Resolve() {
        using Zemble::PropertyId;
        lutParams = PropertyId("_Lut_Params").id;
        colorBalance = PropertyId("_ColorBalance").id;
        // Bound as a global texture, whereas the other ids are set on the table's material.
        colorLutTexture = PropertyId("_ColorLutTexture").id;
        hueSatCon = PropertyId("_HueSatCon").id;
        colorFilter = PropertyId("_ColorFilter").id;
        tonemapParams1 = PropertyId("_TonemapParams1").id;
        tonemapParams2 = PropertyId("_TonemapParams2").id;
    }
};

} // namespace Vesk::Rendering::SRP
