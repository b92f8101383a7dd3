#pragma once
// What a step or feature needs of a camera's frame, and the pass events features run at.
#include <cstdint>

namespace Vesk::Rendering::SRP {

enum class AttributeFlag : int32_t {
    None = 0,
    Intermediate = 1,                 // draw into the intermediate colour and depth textures
    DepthMap = 2,                     // a depth map of the opaque scene; implies Intermediate
    SingleInPassEvent = 4,            // at most once per pass event per feature type
    IncludeTransparentDepthMap = 8,   // the depth map includes transparents; implies Intermediate
    ExpensivePreDepthMap = 16,        // a full depth pre-pass
    MotionVectors = 32
};

constexpr AttributeFlag operator|(AttributeFlag a, AttributeFlag b) { return AttributeFlag(int32_t(a) | int32_t(b)); }
constexpr AttributeFlag operator&(AttributeFlag a, AttributeFlag b) { return AttributeFlag(int32_t(a) & int32_t(b)); }
constexpr AttributeFlag& operator|=(AttributeFlag& a, AttributeFlag b) { return a = a | b; }
constexpr bool HasFlag(AttributeFlag set, AttributeFlag bit) { return (int32_t(set) & int32_t(bit)) != 0; }

enum class PassEvent : int32_t {
    BeforeEarlyDrawPass = 0,
    AfterRenderingOpaques = 1,
    BeforeRenderingTransparents = 2,
    AfterRenderingTransparents = 3,
    BeforeRenderingPostProcessing = 4,
    AfterRenderingPostProcessing = 5
};

} // namespace Vesk::Rendering::SRP
