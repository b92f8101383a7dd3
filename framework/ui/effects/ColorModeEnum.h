#pragma once
// How a layer of the effect material (overlay texture, bevel highlight, bevel shadow) meets the
// graphic's colour; the shader receives the number.
#include <cstdint>

namespace Takrel {

enum class ColorModeEnum : std::int32_t { Blend = 0, Additive = 1, Screen = 2 };

} // namespace Takrel
