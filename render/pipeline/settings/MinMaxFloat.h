#pragma once
// A (minimum, maximum) pair of floats, as the settings show it in a range slider.
#include <nlohmann/json.hpp>

#include "platform/engine/core/JsonStruct.h"

namespace Vesk::Rendering::SRP {

struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float minValue, float maxValue) : min(minValue), max(maxValue) {}
    friend bool operator==(const MinMaxFloat&, const MinMaxFloat&) = default;
};

ZEMBLE_JSON_STRUCT(MinMaxFloat, min, max)

} // namespace Vesk::Rendering::SRP
