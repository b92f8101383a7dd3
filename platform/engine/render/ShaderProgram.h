#pragma once
// A shader pass as the CPU rasteriser runs it: an optional vertex part, a pixel part, and an
// optional per-draw start that reads the values the parts use once instead of per pixel. The
// parts see the draw's values through ShaderContext.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/engine/assets/RenderState.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace Zemble {

class Mesh;
class ShaderContext;

// What a vertex part reads: one vertex of the mesh (its attributes, zero where the mesh has
// none) or of a procedural draw (only the ids), and the instance's object matrix.
struct ShaderVertex {
    const Mesh* mesh = nullptr;  // null in procedural draws
    int vertexIndex = -1;        // index into the mesh's arrays; -1 in procedural draws
    int vertexId = 0;            // the vertex's place in the draw
    int instanceId = 0;
    const Matrix4x4* objectToWorld = nullptr;
    const Matrix4x4* normalMatrix = nullptr;  // the object matrix's inverse transpose
    Vector3 position;
    Vector3 normal;
    Vector4 tangent;
    Color color{1, 1, 1, 1};
    Vector2 uv0, uv1;
};

// What a vertex part writes: the clip-space position and the values interpolated over the
// triangle (perspective-correct) for the pixel part.
struct ShaderVaryings {
    // The groups of values, for programs that say which they read.
    enum Group : uint32_t { PositionWS = 1, NormalWS = 2, Uv0 = 4, Uv1 = 8, VertexColor = 16, Custom0 = 32, Custom1 = 64, All = 127 };
    Vector4 positionCS;
    Vector3 positionWS;
    Vector3 normalWS;
    Vector2 uv0, uv1;
    Color color{1, 1, 1, 1};
    Vector4 custom0, custom1;
};

// What a pixel part reads: the interpolated values at the pixel centre, where the pixel is,
// its depth in the target's range (0..1), the facing of its triangle, and how fast uv0 moves
// per pixel (the sampler picks mip levels from it). Setting `discard` drops the pixel.
struct ShaderFragment {
    ShaderVaryings varyings;
    float x = 0, y = 0;  // pixel centre in target pixels, from the bottom-left
    float depth = 0;
    bool frontFacing = true;
    int instanceId = 0;
    Vector2 uvDdx, uvDdy;
    bool discard = false;
};

struct ShaderProgram {
    // Optional: once per draw (and per instance batch), before any vertex.
    std::function<void(const ShaderContext&)> begin;
    // Optional: without it the mesh's attributes go through the object, view and projection
    // matrices (procedural draws need one).
    std::function<void(const ShaderVertex&, const ShaderContext&, ShaderVaryings&)> vertex;
    // Required unless the program writes depth only.
    std::function<Color(ShaderFragment&, const ShaderContext&)> pixel;
    // The ShaderVaryings groups the pixel part reads; the others are not interpolated.
    uint32_t reads = ShaderVaryings::All;
    // The pixel part may run for several pixels at once on the job workers (it only reads
    // what begin set up).
    bool threadSafe = false;
    // Depth-only programs (depth prepass, shadow casters) write no colour.
    bool depthOnly = false;
    // A plain copy of "_MainTex": a blit between equal sizes may copy texel rows instead.
    bool plainCopy = false;
    // Fixed-function state the program brings with it, over the pass's (the blend copy's
    // blending).
    std::optional<RenderState> renderState;

    bool valid() const { return depthOnly || bool(pixel); }
};

} // namespace Zemble
