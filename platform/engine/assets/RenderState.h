#pragma once
// The fixed-function state of a shader pass: culling, depth, blending, colour mask and
// stencil, with the engine's numbers. Lives beside Shader so that shaders read from bundles
// carry it; the render module applies it.
#include <cstdint>

namespace Zemble {

enum class CullMode { Off = 0, Front = 1, Back = 2 };
enum class CompareFunction { Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8 };
enum class BlendMode { Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5, OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9, OneMinusSrcAlpha = 10 };
enum class BlendOp { Add = 0, Subtract = 1, ReverseSubtract = 2, Min = 3, Max = 4 };
enum class StencilOp { Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5, IncrementWrap = 6, DecrementWrap = 7 };

// Bits of the colour mask.
namespace ColorWriteMask {
constexpr int Alpha = 1;
constexpr int Blue = 2;
constexpr int Green = 4;
constexpr int Red = 8;
constexpr int All = 15;
} // namespace ColorWriteMask

struct StencilState {
    bool enabled = false;
    uint8_t reference = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    CompareFunction compare = CompareFunction::Always;
    StencilOp pass = StencilOp::Keep;
    StencilOp fail = StencilOp::Keep;
    StencilOp zFail = StencilOp::Keep;
    friend bool operator==(const StencilState&, const StencilState&) = default;
};

struct RenderState {
    CullMode cull = CullMode::Back;
    CompareFunction zTest = CompareFunction::LessEqual;
    bool zWrite = true;
    // Blending is off while source One and destination Zero with Add.
    BlendMode srcBlend = BlendMode::One;
    BlendMode dstBlend = BlendMode::Zero;
    BlendMode srcBlendAlpha = BlendMode::One;
    BlendMode dstBlendAlpha = BlendMode::Zero;
    BlendOp blendOp = BlendOp::Add;
    int colorMask = ColorWriteMask::All;
    StencilState stencil;
    bool blending() const { return srcBlend != BlendMode::One || dstBlend != BlendMode::Zero || blendOp != BlendOp::Add; }
    friend bool operator==(const RenderState&, const RenderState&) = default;
};

} // namespace Zemble
