#pragma once
// The CPU rasteriser: paints clears, blits and draws into textures' CPU memory as a GPU
// would. Triangles are clipped at the near and far planes (and at a guard band around the
// viewport), then filled at pixel centres with the top-left rule on a 1/256-pixel grid, with
// perspective-correct values, culling, the depth and 8-bit stencil tests, blending and the
// colour mask of the pass's render state. Every write stays inside the target, the viewport
// and the scissor rectangle.
#include <cstdint>
#include <span>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/RenderState.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/render/ShaderContext.h"
#include "platform/engine/render/ShaderProgram.h"

namespace Zemble {

class Rasterizer {
public:
    // Where pixels land: one level and slice of a colour texture, and a depth-stencil plane
    // (8 bytes a texel: float depth, then the stencil byte) of the same size.
    struct Target {
        Texture* color = nullptr;
        int mip = 0;
        int slice = 0;
        std::span<uint8_t> depth;
        int width = 0, height = 0;
    };
    // The fixed-function state of a draw.
    struct State {
        Rect viewport;  // in target pixels; empty: the whole target
        bool scissorEnabled = false;
        Rect scissor;
        RenderState render;
        bool invertCulling = false;
        // The projection flipped y (a device whose textures start at the top): flipped back.
        bool flipY = false;
        // Clip z runs 0..w with 1 near, rather than -w..w with -1 near; depth tests and
        // cleared depth are turned around to match.
        bool reversedZ = false;
    };

    // The region a draw may touch: viewport, scissor and target together (x0, y0 inclusive,
    // x1, y1 exclusive).
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    static PixelRect ClipRect(const Target& target, const State& state);

    // Clears colour and/or depth (stencil with it, to `stencil`) inside the viewport and scissor.
    static void Clear(const Target& target, const State& state, bool color, const Color& value, bool depth, float depthValue,
                      uint8_t stencil = 0);
    // Draws shaded vertices: indices into `vertices`, as triangles, quads, lines, line strips
    // or points. Indices outside `vertices` drop their primitive.
    static void Draw(const Target& target, const State& state, MeshTopology topology, std::span<const ShaderVaryings> vertices,
                     std::span<const uint32_t> indices, const ShaderProgram& program, const ShaderContext& context, int instanceId);
    // A full-target quad through the program, uv0 over 0..1, never culled; the program's
    // "_MainTex" is the source.
    static void Blit(const Target& target, const State& state, const ShaderProgram& program, ShaderContext& context, Texture* source);

    // The colour a program's pixel becomes over what the target holds.
    static Color BlendColor(const RenderState& state, const Color& source, const Color& destination);
    static bool CompareDepthOrStencil(CompareFunction f, float value, float stored);
    static uint8_t ApplyStencilOp(StencilOp op, uint8_t value, uint8_t reference);
    // Less and greater swapped: a pass's depth test on a reversed depth buffer.
    static CompareFunction ReversedCompare(CompareFunction f);
};

} // namespace Zemble
