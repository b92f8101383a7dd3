/*
 * Draws triangles, lines and points into texture memory on the CPU. Draw gathers the shared state
 * in a PixelPipeline, clips each triangle in clip space, maps the corners to the window and fills
 * the result as a fan. The filler finds covered pixels with integer edge functions and passes them
 * to Shade, which runs stencil, depth, the pixel program and the writes in that order. Clear uses
 * the same clip rectangle and surfaces, and Blit either copies texels directly or draws a quad
 * through Draw. Large triangles may be split into bands of rows that run on job workers.
 */
#include "platform/engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/assets/PropertyId.h"
#include "platform/engine/jobs/Jobs.h"
#include "platform/engine/render/TextureSampler.h"

namespace Zemble {

namespace {

// Window positions are snapped to 1/256 of a pixel, so coverage is decided in exact integers. The
// centre of pixel 3 lies at 3 * 256 + 128 = 896.
constexpr int kSubpixelBits = 8;
constexpr int64_t kSubpixel = 1 << kSubpixelBits;
constexpr int64_t kHalfPixel = kSubpixel / 2;
// Window coordinates are held to this many pixels either way before snapping, so that the
// edge products stay inside 64 bits whatever viewport was set.
constexpr float kMaxWindow = float(1 << 21);
// Triangles are clipped this many viewport half-sizes out in x and y.
constexpr float kGuardBand = 4.0f;
// Triangles covering this many pixels are filled on the job workers.
constexpr int64_t kParallelPixels = 16384;

// Used while clipping, before the divide by w. Values are linear in clip space, so a plain blend
// is right under perspective too. All groups are blended here, whatever the program reads.
ShaderVaryings Lerp(const ShaderVaryings& a, const ShaderVaryings& b, float t) {
    ShaderVaryings r;
    auto l4 = [t](const Vector4& x, const Vector4& y) { return Vector4(x.x + (y.x - x.x) * t, x.y + (y.y - x.y) * t, x.z + (y.z - x.z) * t, x.w + (y.w - x.w) * t); };
    r.positionCS = l4(a.positionCS, b.positionCS);
    r.positionWS = a.positionWS + (b.positionWS - a.positionWS) * t;
    r.normalWS = a.normalWS + (b.normalWS - a.normalWS) * t;
    r.uv0 = a.uv0 + (b.uv0 - a.uv0) * t;
    r.uv1 = a.uv1 + (b.uv1 - a.uv1) * t;
    r.color = a.color + (b.color - a.color) * t;
    r.custom0 = l4(a.custom0, b.custom0);
    r.custom1 = l4(a.custom1, b.custom1);
    return r;
}

// The weighted sum of three vertices' values, for the groups the program reads.
void Interpolate(const ShaderVaryings& a, const ShaderVaryings& b, const ShaderVaryings& c, float wa, float wb, float wc, uint32_t groups,
                 ShaderVaryings& r) {
    auto v3 = [&](const Vector3& x, const Vector3& y, const Vector3& z) { return Vector3(x.x * wa + y.x * wb + z.x * wc, x.y * wa + y.y * wb + z.y * wc, x.z * wa + y.z * wb + z.z * wc); };
    auto v2 = [&](const Vector2& x, const Vector2& y, const Vector2& z) { return Vector2(x.x * wa + y.x * wb + z.x * wc, x.y * wa + y.y * wb + z.y * wc); };
    auto v4 = [&](const Vector4& x, const Vector4& y, const Vector4& z) {
        return Vector4(x.x * wa + y.x * wb + z.x * wc, x.y * wa + y.y * wb + z.y * wc, x.z * wa + y.z * wb + z.z * wc, x.w * wa + y.w * wb + z.w * wc);
    };
    // A group that is not asked for keeps what r held before, which may come from the previous
    // pixel, so a program has to name every group it uses in reads. The clip-space position is not
    // filled in at all.
    if (groups & ShaderVaryings::PositionWS) r.positionWS = v3(a.positionWS, b.positionWS, c.positionWS);
    if (groups & ShaderVaryings::NormalWS) r.normalWS = v3(a.normalWS, b.normalWS, c.normalWS);
    if (groups & ShaderVaryings::Uv0) r.uv0 = v2(a.uv0, b.uv0, c.uv0);
    if (groups & ShaderVaryings::Uv1) r.uv1 = v2(a.uv1, b.uv1, c.uv1);
    // As whole colours, so the compiler keeps them in one vector register and store.
    if (groups & ShaderVaryings::VertexColor) r.color = a.color * wa + b.color * wb + c.color * wc;
    if (groups & ShaderVaryings::Custom0) r.custom0 = v4(a.custom0, b.custom0, c.custom0);
    if (groups & ShaderVaryings::Custom1) r.custom1 = v4(a.custom1, b.custom1, c.custom1);
}

// A vertex ready for filling: window position, depth, 1/w and its values.
struct WindowVertex {
    float x, y, z, invW;
    // x and y snapped to 1/256 pixel; coverage uses these, gradients use the floats.
    int64_t X, Y;
    // Points at the caller's vertex, which must stay in place until the triangle is filled.
    const ShaderVaryings* v;
};

// Rounds towards minus infinity where plain division rounds towards zero, and needs b above zero.
// FloorDiv(-1, 256) is -((1 + 255) / 256) = -1, while -1 / 256 would give 0 and shift boxes that
// begin left of the window.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Not-a-number fails the first comparison and gives 0.
inline float Saturate(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// 0..1 to a byte, rounded; not-a-number gives 0. Written without branches (min/max).
[[maybe_unused]] inline uint32_t ToByte(float v) {
    v = 0.0f < v ? v : 0.0f;
    v = v < 1.0f ? v : 1.0f;
    return uint32_t(v * 255.0f + 0.5f);
}

// Writes red, green, blue and alpha to four consecutive bytes, each clamped to 0..1 and rounded,
// so 0.5 becomes 128. Both branches must give the same bytes.
inline void StoreRGBA8(uint8_t* p, const Color& c) {
#if defined(__SSE2__)
    // Four channels at once; max and min give 0 for not-a-number as ToByte does. The channels
    // are gathered one by one (a colour just returned sits in memory as two halves).
    __m128 v = _mm_set_ps(c.a, c.b, c.g, c.r);
    // The operand order matters: the SSE max returns its second operand when the first is not a
    // number, which here is zero.
    v = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    // The conversion truncates, so adding 0.5 first rounds to the nearest value.
    __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(v, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    // Narrows from 32 to 16 to 8 bits; the lowest four bytes then hold red, green, blue and alpha
    // in that order.
    i = _mm_packus_epi16(_mm_packs_epi32(i, i), i);
    uint32_t packed = uint32_t(_mm_cvtsi128_si32(i));
    // A copy instead of a cast pointer, so p needs no particular alignment.
    std::memcpy(p, &packed, 4);
#else
    const uint8_t bytes[4] = {uint8_t(ToByte(c.r)), uint8_t(ToByte(c.g)), uint8_t(ToByte(c.b)), uint8_t(ToByte(c.a))};
    std::memcpy(p, bytes, 4);
#endif
}

// The colour surface as rows of bytes.
struct ColorSurface {
    // Null when there is no colour to write; users test it before calling At.
    uint8_t* base = nullptr;
    size_t texel = 0;
    size_t row = 0;
    TexelLayout layout = TexelLayout::RGBA8;
    // The factors are widened to size_t first, so the offset of a large surface is not computed in
    // int.
    uint8_t* At(int x, int y) const { return base + size_t(y) * row + size_t(x) * texel; }
};

// Gives a null base when there is no texture, it has no texels, the level or slice does not exist,
// or the level's size differs from the target's. Callers then go on without colour.
ColorSurface SurfaceOf(const Rasterizer::Target& t) {
    ColorSurface s;
    if (!t.color || !t.color->hasTexels() || t.mip >= t.color->levelCount()) return s;
    int w = t.color->MipWidth(t.mip), h = t.color->MipHeight(t.mip);
    if (t.slice < 0 || t.slice >= t.color->MipSlices(t.mip) || w != t.width || h != t.height) return s;
    s.layout = t.color->texelLayout();
    s.texel = TexelFormat::BytesPerTexel(s.layout);
    s.row = size_t(w) * s.texel;
    auto bytes = t.color->MutableLevelBytes(t.mip);
    // The slices of a level lie one after another. In a 4 by 4 level with four bytes per texel a
    // row is 16 bytes, so slice 2 starts at byte 2 * 4 * 16 = 128.
    s.base = bytes.data() + size_t(t.slice) * size_t(h) * s.row;
    return s;
}

// Depth-stencil texels of the target, when the plane matches its size.
uint8_t* DepthOf(const Rasterizer::Target& t) {
    // Each pixel takes eight bytes: the depth as a float in the first four, the stencil value in
    // the fifth. A plane with more bytes than needed is accepted, and its rows are still spaced by
    // the target's width.
    if (t.depth.size() < size_t(t.width) * size_t(t.height) * 8 || t.width <= 0 || t.height <= 0) return nullptr;
    return t.depth.data();
}

inline float LoadDepth(const uint8_t* p) {
    float d;
    // Copying the bytes avoids reading a float through a byte pointer, which the language's
    // aliasing rules do not allow.
    std::memcpy(&d, p, 4);
    return d;
}

inline void StoreDepth(uint8_t* p, float d) { std::memcpy(p, &d, 4); }

// Gives the factor for one channel: s and d are that channel's source and target values, sa and da
// the two alphas. The alpha flag matters for SrcAlphaSaturate alone, whose factor is 1 in the
// alpha channel.
float BlendFactor(BlendMode m, float s, float d, float sa, float da, bool alpha) {
    switch (m) {
    case BlendMode::Zero: return 0.0f;
    case BlendMode::One: return 1.0f;
    case BlendMode::DstColor: return d;
    case BlendMode::SrcColor: return s;
    case BlendMode::OneMinusDstColor: return 1.0f - d;
    case BlendMode::SrcAlpha: return sa;
    case BlendMode::OneMinusSrcColor: return 1.0f - s;
    case BlendMode::DstAlpha: return da;
    case BlendMode::OneMinusDstAlpha: return 1.0f - da;
    // With a source alpha of 0.8 over a stored alpha of 0.7, the factor is the 0.3 still missing
    // to full coverage.
    case BlendMode::SrcAlphaSaturate: return alpha ? 1.0f : std::min(sa, 1.0f - da);
    case BlendMode::OneMinusSrcAlpha: return 1.0f - sa;
    }
    // Reached only by a value outside the enum, which then counts as One.
    return 1.0f;
}

// Min and Max compare the raw values and ignore both factors. The result is not clamped here.
float BlendChannel(BlendOp op, float s, float fs, float d, float fd) {
    switch (op) {
    case BlendOp::Add: return s * fs + d * fd;
    case BlendOp::Subtract: return s * fs - d * fd;
    case BlendOp::ReverseSubtract: return d * fd - s * fs;
    case BlendOp::Min: return std::min(s, d);
    case BlendOp::Max: return std::max(s, d);
    }
    return s;
}

// Everything a draw's pixels share.
struct PixelPipeline {
    // References to the caller's objects, so the pipeline must not outlive the Draw call that made
    // it.
    const Rasterizer::Target& target;
    const Rasterizer::State& state;
    const ShaderProgram& program;
    const ShaderContext& context;
    ColorSurface color;
    uint8_t* depth = nullptr;
    Rasterizer::PixelRect clip;
    int instanceId = 0;
    bool blend = false;
    bool depthTest = false;
    bool depthWrite = false;
    bool stencil = false;
    bool writeColor = false;
    int colorMask = ColorWriteMask::All;
    CompareFunction zTest = CompareFunction::LessEqual;

    // Settles once per draw which steps its pixels need. A missing depth plane switches off depth
    // test, depth write and stencil together, and a missing colour surface switches off colour.
    PixelPipeline(const Rasterizer::Target& t, const Rasterizer::State& s, const ShaderProgram& p, const ShaderContext& c, int instance)
        : target(t), state(s), program(p), context(c), color(SurfaceOf(t)), depth(DepthOf(t)), clip(Rasterizer::ClipRect(t, s)),
          instanceId(instance) {
        const RenderState& r = s.render;
        blend = r.blending();
        // Always and Disabled let every pixel through, so the stored depth need not be read for
        // them.
        depthTest = depth && r.zTest != CompareFunction::Disabled && r.zTest != CompareFunction::Always;
        // Passes are written for depth growing away from the viewer; a reversed buffer turns
        // their comparisons around, as the engine does for such devices.
        zTest = s.reversedZ ? Rasterizer::ReversedCompare(r.zTest) : r.zTest;
        // Separate from the test: a pass that compares with Always can still write its depth.
        depthWrite = depth && r.zWrite;
        stencil = depth && r.stencil.enabled;
        colorMask = r.colorMask & ColorWriteMask::All;
        writeColor = color.base && !program.depthOnly && colorMask != 0 && bool(program.pixel);
    }

    // Runs the tests, the program and the writes of one covered pixel.
    void Shade(int x, int y, float z, ShaderFragment& fragment) {
        // Clipping and interpolation can leave the depth slightly outside 0..1, so it is clamped
        // before it is compared and stored.
        z = Saturate(z);
        // Pixel (2, 1) of a target 4 wide is at byte (1 * 4 + 2) * 8 = 48.
        uint8_t* ds = depth ? depth + (size_t(y) * size_t(target.width) + size_t(x)) * 8 : nullptr;
        const StencilState& st = state.render.stencil;
        uint8_t stored = 0;
        if (stencil) {
            stored = ds[4];
            // Both sides are masked before the comparison, with the reference on the left: Less
            // passes when the reference is below the stored value. With a read mask of 0x0F,
            // reference 0x13 and stored 0x23 both count as 3 and Equal passes. A float holds these
            // small integers exactly.
            float ref = float(st.reference & st.readMask), value = float(stored & st.readMask);
            if (!Rasterizer::CompareDepthOrStencil(st.compare, ref, value)) {
                WriteStencil(ds, Rasterizer::ApplyStencilOp(st.fail, stored, st.reference));
                return;
            }
        }
        // The new depth is the left operand and the stored depth the right one. The test comes
        // before the program, so hidden pixels cost no shading.
        if (depthTest && !Rasterizer::CompareDepthOrStencil(zTest, z, LoadDepth(ds))) {
            if (stencil) WriteStencil(ds, Rasterizer::ApplyStencilOp(st.zFail, stored, st.reference));
            return;
        }
        Color out;
        if (writeColor) {
            fragment.x = float(x) + 0.5f, fragment.y = float(y) + 0.5f;
            fragment.depth = z;
            fragment.instanceId = instanceId;
            // The fragment is reused along the rows, so a discard from an earlier pixel has to be
            // cleared before the program runs.
            fragment.discard = false;
            out = program.pixel(fragment, context);
            if (fragment.discard) return;
        } else if (program.pixel && !program.depthOnly) {
            // A pixel part may still discard (alpha-tested depth).
            fragment.x = float(x) + 0.5f, fragment.y = float(y) + 0.5f;
            fragment.depth = z;
            fragment.instanceId = instanceId;
            fragment.discard = false;
            program.pixel(fragment, context);
            if (fragment.discard) return;
        }
        // The pass writes wait until the program has run, so a discarded pixel leaves stencil,
        // depth and colour as they were.
        if (stencil) WriteStencil(ds, Rasterizer::ApplyStencilOp(st.pass, stored, st.reference));
        if (depthWrite) StoreDepth(ds, z);
        if (writeColor) WriteColor(x, y, out);
    }

    void WriteStencil(uint8_t* ds, uint8_t value) {
        uint8_t mask = state.render.stencil.writeMask;
        // Only bits in the write mask change. Stored 0xF0, value 0x0F and mask 0x3C give 0xC0 |
        // 0x0C = 0xCC.
        ds[4] = uint8_t((ds[4] & ~mask) | (value & mask));
    }

    // By reference and read channel by channel: a colour returned in two halves and read back
    // as one vector stalls the store forwarding.
    void WriteColor(int x, int y, const Color& out) {
        uint8_t* p = color.At(x, y);
        // Without blending or a partial mask the old texel does not matter, so it is not read.
        if (!blend && colorMask == ColorWriteMask::All) {
            if (color.layout == TexelLayout::RGBA8) StoreRGBA8(p, out);
            else TexelFormat::Store(color.layout, p, out);
            return;
        }
        Color c = out;
        Color d = TexelFormat::Load(color.layout, p);
        if (blend) c = Rasterizer::BlendColor(state.render, c, d);
        // Channels that are masked off get their stored value back. This comes after the blend,
        // which has changed all four.
        if (!(colorMask & ColorWriteMask::Red)) c.r = d.r;
        if (!(colorMask & ColorWriteMask::Green)) c.g = d.g;
        if (!(colorMask & ColorWriteMask::Blue)) c.b = d.b;
        if (!(colorMask & ColorWriteMask::Alpha)) c.a = d.a;
        TexelFormat::Store(color.layout, p, c);
    }
};

// Clip-space planes as (a, b, c, d) . (x, y, z, w) >= 0.
std::array<Vector4, 7> ClipPlanes(bool reversedZ) {
    // Depth inside the view runs from -w to w normally, and from w at the near plane down to 0 at
    // the far plane when reversed. The guard band keeps x and y within four times w, so a triangle
    // that only sticks out a little is left whole for the pixel clip. The w plane must stay last,
    // because ClipPolygon picks it out by its index.
    return {
        reversedZ ? Vector4(0, 0, -1, 1) : Vector4(0, 0, 1, 1),  // near
        reversedZ ? Vector4(0, 0, 1, 0) : Vector4(0, 0, -1, 1),  // far
        Vector4(1, 0, 0, kGuardBand), Vector4(-1, 0, 0, kGuardBand),
        Vector4(0, 1, 0, kGuardBand), Vector4(0, -1, 0, kGuardBand),
        Vector4(0, 0, 0, 1.0f),  // w above zero (with the tolerance below)
    };
}

// Zero or more is inside. The value is not scaled to a true length, but it changes linearly along
// an edge, which is all the clipper needs.
inline float PlaneDistance(const Vector4& p, const Vector4& v) { return p.x * v.x + p.y * v.y + p.z * v.z + p.w * v.w; }

// A vertex part may write anything; primitives with a vertex that is not a number are dropped.
inline bool Finite(const ShaderVaryings& v) {
    // Only the position is tested, and infinities are refused as well.
    const Vector4& p = v.positionCS;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(p.w);
}

// Sutherland-Hodgman against every plane; the polygon lives in `a`, `b` is scratch.
int ClipPolygon(std::vector<ShaderVaryings>& a, std::vector<ShaderVaryings>& b, bool reversedZ) {
    static const std::array<Vector4, 7> planesGl = ClipPlanes(false);
    static const std::array<Vector4, 7> planesReversed = ClipPlanes(true);
    const auto& planes = reversedZ ? planesReversed : planesGl;
    for (size_t k = 0; k < planes.size(); ++k) {
        const Vector4& plane = planes[k];
        // Requires w to be at least about one millionth, because ToWindow divides by it.
        const float bias = k == planes.size() - 1 ? -1.0e-6f : 0.0f;
        b.clear();
        size_t n = a.size();
        for (size_t i = 0; i < n; ++i) {
            const ShaderVaryings& p = a[i];
            // The index wraps round, so the edge from the last vertex back to the first is clipped
            // too.
            const ShaderVaryings& q = a[(i + 1) % n];
            float dp = PlaneDistance(plane, p.positionCS) + bias, dq = PlaneDistance(plane, q.positionCS) + bias;
            // A vertex exactly on the plane counts as inside and is kept.
            if (dp >= 0) b.push_back(p);
            // Where the ends lie on different sides, the crossing point is added. Distances 1 and
            // -3 give t = 1 / (1 + 3) = 0.25. The signs differ, so the divisor is not zero.
            if ((dp >= 0) != (dq >= 0)) b.push_back(Lerp(p, q, dp / (dp - dq)));
        }
        // The swap makes this pass's result the input of the next and leaves the final polygon in
        // a.
        std::swap(a, b);
        // Fewer than three vertices enclose no area. The caller must go by the returned 0, as a
        // may still hold one or two.
        if (a.size() < 3) return 0;
    }
    return int(a.size());
}

class TriangleFiller {
public:
    // Keeps a reference to the pipeline. SetViewport has to be called before ToWindow, which reads
    // the viewport.
    TriangleFiller(PixelPipeline& pipe) : pipe_(pipe) {}

    // Divides by w and maps the result from -1..1 to the viewport. The returned vertex points at v
    // and does not copy its values.
    WindowVertex ToWindow(const ShaderVaryings& v) const {
        const Rasterizer::State& s = pipe_.state;
        const Rect& vp = viewport_;
        float invW = 1.0f / v.positionCS.w;
        float nx = v.positionCS.x * invW, ny = v.positionCS.y * invW, nz = v.positionCS.z * invW;
        // Mirroring y also reverses the winding that Fill sees; the cull test turns it round only
        // through invertCulling.
        if (s.flipY) ny = -ny;
        WindowVertex w;
        // Held to the window range; what overflowed to not-a-number becomes 0.
        auto bounded = [](float f) { return std::isnan(f) ? 0.0f : std::clamp(f, -kMaxWindow, kMaxWindow); };
        // In a viewport that starts at 0 and is 200 wide, nx = 0.5 lands at (0.25 + 0.5) * 200 =
        // 150.
        w.x = bounded(vp.x + (nx * 0.5f + 0.5f) * vp.width);
        w.y = bounded(vp.y + (ny * 0.5f + 0.5f) * vp.height);
        // Reversed depth already runs over 0..1, while the normal range of -1..1 is halved and
        // shifted, so nz = 0 becomes 0.5.
        w.z = s.reversedZ ? nz : nz * 0.5f + 0.5f;
        if (std::isnan(w.z)) w.z = 0.0f;
        w.invW = std::isfinite(invW) ? invW : 0.0f;
        // Rounded to the nearest step: 10.3 * 256 = 2636.8 becomes 2637. Triangles that share a
        // corner snap it alike, so their edges meet exactly.
        w.X = int64_t(std::llround(double(w.x) * double(kSubpixel)));
        w.Y = int64_t(std::llround(double(w.y) * double(kSubpixel)));
        w.v = &v;
        return w;
    }

    void SetViewport(const Rect& viewport) { viewport_ = viewport; }

    // Fills one triangle: culling, a box of candidate pixels, three edge tests for each pixel,
    // then interpolation and Shade. The corners are taken by value because two of them may be
    // swapped.
    void Fill(WindowVertex a, WindowVertex b, WindowVertex c) {
        // Twice the signed area, positive when the corners run counter-clockwise with y up.
        // Snapped coordinates reach at most 2^29, so differences stay within 2^30 and each product
        // within 2^60.
        int64_t area = (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
        // A triangle without area covers nothing, and the weights below are divided by the area.
        if (area == 0) return;
        // Clockwise on the screen (y up) faces the viewer, as the engine's meshes are wound.
        bool front = area < 0;
        if (pipe_.state.invertCulling) front = !front;
        CullMode cull = pipe_.state.render.cull;
        if ((cull == CullMode::Back && !front) || (cull == CullMode::Front && front)) return;
        // Swapping two corners makes the area positive, so that inside pixels have weights of zero
        // or more for both windings. The facing was settled above, before the swap.
        if (area < 0) {
            std::swap(b, c);
            area = -area;
        }
        const Rasterizer::PixelRect& clip = pipe_.clip;
        int64_t minX = std::min({a.X, b.X, c.X}), maxX = std::max({a.X, b.X, c.X});
        int64_t minY = std::min({a.Y, b.Y, c.Y}), maxY = std::max({a.Y, b.Y, c.Y});
        // The first pixel whose centre is at or past the left side. For minX = 300 this is
        // ceil((300 - 128) / 256) = 1, whose centre is at 384; pixel 0 has its centre at 128 and
        // is left out.
        int64_t x0 = std::max<int64_t>(clip.x0, CeilDiv(minX - kHalfPixel, kSubpixel));
        // The last pixel whose centre is not past the right side: maxX = 900 gives floor(772 /
        // 256) = 3, with its centre at 896. The clip's right side is exclusive, hence the minus
        // one.
        int64_t x1 = std::min<int64_t>(clip.x1 - 1, FloorDiv(maxX - kHalfPixel, kSubpixel));
        int64_t y0 = std::max<int64_t>(clip.y0, CeilDiv(minY - kHalfPixel, kSubpixel));
        int64_t y1 = std::min<int64_t>(clip.y1 - 1, FloorDiv(maxY - kHalfPixel, kSubpixel));
        if (x0 > x1 || y0 > y1) return;

        // Edge functions, each the weight of the vertex across from it; pixels exactly on an
        // edge belong to the triangle only when the edge is a top or left one.
        struct Edge {
            int64_t dx, dy, ax, ay, bias;
            // Zero on the edge's line and positive to its left, which is inside once the area is
            // positive. The three values at any point add up to the area.
            int64_t At(int64_t px, int64_t py) const { return dx * (py - ay) - dy * (px - ax); }
        };
        auto edge = [](const WindowVertex& from, const WindowVertex& to) {
            Edge e{to.X - from.X, to.Y - from.Y, from.X, from.Y, 0};
            // With y up and counter-clockwise corners, a top edge runs to the left and a left edge
            // runs down. Two neighbours pass along their shared edge in opposite directions, so
            // exactly one of them owns the pixels on it.
            bool topLeft = (e.dy == 0 && e.dx < 0) || e.dy < 0;
            // The values are whole numbers, so subtracting one turns a zero negative and changes
            // the outcome for no other value.
            e.bias = topLeft ? 0 : -1;
            return e;
        };
        Edge e0 = edge(b, c), e1 = edge(c, a), e2 = edge(a, b);

        // Planes of 1/w and uv0/w over the window, for the sampler's uv speed.
        float fx1 = b.x - a.x, fy1 = b.y - a.y, fx2 = c.x - a.x, fy2 = c.y - a.y;
        float farea = fx1 * fy2 - fx2 * fy1;
        auto gradient = [&](float fa, float fb, float fc, float& ddx, float& ddy) {
            // This area comes from float coordinates that were not snapped, so it can be zero
            // although the integer area is not.
            if (farea == 0.0f) {
                ddx = ddy = 0.0f;
                return;
            }
            // Slopes of the plane through three corner values. With corners (0, 0), (2, 0) and (0,
            // 2) holding 0, 4 and 2, the area term is 4, which gives ddx = 4 * 2 / 4 = 2 and ddy =
            // 2 * 2 / 4 = 1.
            ddx = ((fb - fa) * fy2 - (fc - fa) * fy1) / farea;
            ddy = ((fc - fa) * fx1 - (fb - fa) * fx2) / farea;
        };
        float qdx, qdy, udx, udy, vdx, vdy;
        // 1/w and uv/w change linearly across the window while uv itself does not under
        // perspective, so these slopes are taken once per triangle and turned into uv slopes at
        // each pixel.
        gradient(a.invW, b.invW, c.invW, qdx, qdy);
        gradient(a.v->uv0.x * a.invW, b.v->uv0.x * b.invW, c.v->uv0.x * c.invW, udx, udy);
        gradient(a.v->uv0.y * a.invW, b.v->uv0.y * b.invW, c.v->uv0.y * c.invW, vdx, vdy);

        const float invArea = 1.0f / float(area);
        // Depth alone needs no interpolated values, so programs that only write depth skip that
        // work.
        const bool needValues = bool(pipe_.program.pixel) && !pipe_.program.depthOnly;
        const uint32_t groups = pipe_.program.reads;
        // Equal w at the corners (flat or orthographic): screen-space weights are already right.
        const bool affine = a.invW == b.invW && b.invW == c.invW && a.invW != 0.0f;
        // The common w itself, which stands in for the value that the other path works out at each
        // pixel.
        const float affineInv = affine ? 1.0f / a.invW : 0.0f;
        auto rows = [&](int64_t rowBegin, int64_t rowEnd) {
            // Each call has its own fragment, so bands running at the same time do not share one.
            ShaderFragment fragment;
            fragment.frontFacing = front;
            for (int64_t y = rowBegin; y < rowEnd; ++y) {
                int64_t py = y * kSubpixel + kHalfPixel, px = x0 * kSubpixel + kHalfPixel;
                int64_t w0 = e0.At(px, py), w1 = e1.At(px, py), w2 = e2.At(px, py);
                // Moving one pixel right adds this to an edge value, which is exact in integers
                // and cheaper than calling At again. The steps sit in the loop header so that
                // skipped pixels advance the values too.
                const int64_t s0 = -e0.dy * kSubpixel, s1 = -e1.dy * kSubpixel, s2 = -e2.dy * kSubpixel;
                for (int64_t x = x0; x <= x1; ++x, w0 += s0, w1 += s1, w2 += s2) {
                    // The sign bit of the combined value is set as soon as one of the three is
                    // negative, so a single test covers all edges.
                    if (((w0 + e0.bias) | (w1 + e1.bias) | (w2 + e2.bias)) < 0) continue;
                    // The bias is left out here: it decides who owns an edge and must not shift
                    // the weights.
                    float l0 = float(w0) * invArea, l1 = float(w1) * invArea, l2 = float(w2) * invArea;
                    // Depth after the divide is linear in the window, so it takes the plain
                    // weights even under perspective.
                    float z = l0 * a.z + l1 * b.z + l2 * c.z;
                    if (needValues) {
                        float inv = affineInv, w0f = l0, w1f = l1, w2f = l2;
                        if (!affine) {
                            // Perspective correction: each weight is scaled by its corner's 1/w
                            // and then brought back to a sum of one. Halfway between corners with
                            // w = 1 and w = 3 the parts are 0.5 and 0.167, inv is 1.5, and the
                            // weights become 0.75 and 0.25.
                            float p0 = l0 * a.invW, p1 = l1 * b.invW, p2 = l2 * c.invW;
                            float q = p0 + p1 + p2;
                            inv = q != 0.0f ? 1.0f / q : 0.0f;
                            w0f = p0 * inv, w1f = p1 * inv, w2f = p2 * inv;
                        }
                        Interpolate(*a.v, *b.v, *c.v, w0f, w1f, w2f, groups, fragment.varyings);
                        if (groups & ShaderVaryings::Uv0) {
                            const Vector2& uv = fragment.varyings.uv0;
                            // The quotient rule for u = (u/w) / (1/w): the slope of u is (udx - u
                            // * qdx) divided by 1/w. With equal w at the corners qdx is zero and
                            // udx * w remains.
                            fragment.uvDdx = Vector2((udx - uv.x * qdx) * inv, (vdx - uv.y * qdx) * inv);
                            fragment.uvDdy = Vector2((udy - uv.x * qdy) * inv, (vdy - uv.y * qdy) * inv);
                        }
                    }
                    pipe_.Shade(int(x), int(y), z, fragment);
                }
            }
        };
        // Large triangles of programs that allow it are filled in bands of rows on the job
        // workers: each pixel is still written by one band only, in draw order.
        const int64_t height = y1 - y0 + 1;
        const int workers = pipe_.program.threadSafe ? Jobs::WorkerCount() : 0;
        // The size is that of the clipped box, not the covered pixels: a box of 128 by 128 just
        // qualifies. Fewer than 16 rows stay on the calling thread.
        if (workers > 0 && height >= 16 && height * (x1 - x0 + 1) >= kParallelPixels) {
            // Aims at four batches for each worker and one further thread, with at least four rows
            // in each. With 3 workers, 320 rows give batches of 320 / 16 = 20.
            int batch = int(std::max<int64_t>(4, height / (4 * (workers + 1))));
            // The lambda uses locals of Fill by reference, so all bands have to finish before Fill
            // returns.
            Jobs::ParallelFor(int(height), batch, [&](int begin, int end) { rows(y0 + begin, y0 + end); });
        } else {
            rows(y0, y1 + 1);
        }
    }

private:
    PixelPipeline& pipe_;
    Rect viewport_;
};

// A viewport without a positive width and height stands for the whole target.
Rect ViewportOf(const Rasterizer::Target& t, const Rasterizer::State& s) {
    if (s.viewport.width > 0 && s.viewport.height > 0) return s.viewport;
    return Rect(0, 0, float(t.width), float(t.height));
}

// Lines and points: one pixel wide, depth and values taken along the line.
void DrawLine(PixelPipeline& pipe, const TriangleFiller& filler, const ShaderVaryings& pa, const ShaderVaryings& pb) {
    if (!Finite(pa) || !Finite(pb)) return;
    // The ends are copied because clipping may replace them.
    std::vector<ShaderVaryings> a{pa, pb};
    // Clip the segment at the near and far planes only; the pixel loop clips the rest.
    for (const Vector4& plane : {pipe.state.reversedZ ? Vector4(0, 0, -1, 1) : Vector4(0, 0, 1, 1),
                                 pipe.state.reversedZ ? Vector4(0, 0, 1, 0) : Vector4(0, 0, -1, 1), Vector4(0, 0, 0, 1)}) {
        float da = PlaneDistance(plane, a[0].positionCS), db = PlaneDistance(plane, a[1].positionCS);
        // Recognises the w plane by its zero z term and applies the same small tolerance as
        // ClipPolygon.
        if (plane.w == 1.0f && plane.z == 0.0f) da -= 1.0e-6f, db -= 1.0e-6f;
        if (da < 0 && db < 0) return;
        // Moves the outside end to the crossing. Distances -1 and 3 give t = -1 / -4 = 0.25. Both
        // ends outside have already returned, so at most one end needs moving.
        if (da < 0) a[0] = Lerp(a[0], a[1], da / (da - db));
        else if (db < 0) a[1] = Lerp(a[0], a[1], da / (da - db));
    }
    WindowVertex w0 = filler.ToWindow(a[0]), w1 = filler.ToWindow(a[1]);
    float dx = w1.x - w0.x, dy = w1.y - w0.y;
    // One step for each pixel along the longer axis, so the line has no gaps: dx = 3 and dy = 10.5
    // give 10 steps and 11 samples.
    int steps = int(std::min(std::max(std::fabs(dx), std::fabs(dy)), 4.0f * kMaxWindow));
    ShaderFragment fragment;
    for (int i = 0; i <= steps; ++i) {
        // A point arrives as a line between equal ends, has no steps and is drawn once at t = 0.
        float t = steps == 0 ? 0.0f : float(i) / float(steps);
        float x = w0.x + dx * t, y = w0.y + dy * t;
        // Compared as floats first: a point far outside (or NaN) is never converted.
        if (!(x >= float(pipe.clip.x0) && x < float(pipe.clip.x1) && y >= float(pipe.clip.y0) && y < float(pipe.clip.y1))) continue;
        const int px = int(std::floor(x)), py = int(std::floor(y));
        // The same perspective correction as in Fill, with two ends instead of three corners.
        float q0 = (1 - t) * w0.invW, q1 = t * w1.invW;
        float inv = (q0 + q1) != 0 ? 1.0f / (q0 + q1) : 0.0f;
        // The second end is passed twice, the last time with weight zero, to reuse the routine for
        // three vertices.
        Interpolate(a[0], a[1], a[1], q0 * inv, q1 * inv, 0.0f, pipe.program.reads, fragment.varyings);
        pipe.Shade(px, py, w0.z + (w1.z - w0.z) * t, fragment);
    }
}

} // namespace

// The viewport cut by the scissor and the target, as a pixel range whose right and top ends are
// exclusive. Draw, Clear and Blit take their limits from it.
Rasterizer::PixelRect Rasterizer::ClipRect(const Target& t, const State& s) {
    Rect vp = ViewportOf(t, s);
    // Rounds a side to the nearest pixel border, so a pixel belongs when its centre is inside: a
    // left side at 10.3 starts at pixel 10, one at 10.6 at pixel 11.
    auto bound = [](float v, int hi) { return int(std::clamp(std::floor(v + 0.5f), 0.0f, float(hi))); };
    PixelRect r{bound(vp.x, t.width), bound(vp.y, t.height), bound(vp.x + vp.width, t.width), bound(vp.y + vp.height, t.height)};
    if (s.scissorEnabled) {
        r.x0 = std::max(r.x0, bound(s.scissor.x, t.width));
        r.y0 = std::max(r.y0, bound(s.scissor.y, t.height));
        r.x1 = std::min(r.x1, bound(s.scissor.x + s.scissor.width, t.width));
        r.y1 = std::min(r.y1, bound(s.scissor.y + s.scissor.height, t.height));
    }
    return r;
}

// Shared by both tests, with the incoming value on the left. Disabled passes just as Always does.
bool Rasterizer::CompareDepthOrStencil(CompareFunction f, float value, float stored) {
    switch (f) {
    case CompareFunction::Never: return false;
    case CompareFunction::Less: return value < stored;
    case CompareFunction::Equal: return value == stored;
    case CompareFunction::LessEqual: return value <= stored;
    case CompareFunction::Greater: return value > stored;
    case CompareFunction::NotEqual: return value != stored;
    case CompareFunction::GreaterEqual: return value >= stored;
    case CompareFunction::Disabled:
    case CompareFunction::Always: return true;
    }
    return true;
}

// Swaps less and greater and keeps whether equality passes. The remaining functions have no
// direction and come back unchanged.
CompareFunction Rasterizer::ReversedCompare(CompareFunction f) {
    switch (f) {
    case CompareFunction::Less: return CompareFunction::Greater;
    case CompareFunction::LessEqual: return CompareFunction::GreaterEqual;
    case CompareFunction::Greater: return CompareFunction::Less;
    case CompareFunction::GreaterEqual: return CompareFunction::LessEqual;
    default: return f;
    }
}

uint8_t Rasterizer::ApplyStencilOp(StencilOp op, uint8_t value, uint8_t reference) {
    switch (op) {
    case StencilOp::Keep: return value;
    case StencilOp::Zero: return 0;
    case StencilOp::Replace: return reference;
    // Stops at 255, whereas the wrapping form below goes from 255 to 0 and its counterpart from 0
    // to 255.
    case StencilOp::IncrementSaturate: return value == 255 ? 255 : uint8_t(value + 1);
    case StencilOp::DecrementSaturate: return value == 0 ? 0 : uint8_t(value - 1);
    case StencilOp::Invert: return uint8_t(~value);
    case StencilOp::IncrementWrap: return uint8_t(value + 1);
    case StencilOp::DecrementWrap: return uint8_t(value - 1);
    }
    return value;
}

// Colour and alpha have factors of their own but share one operation. With SrcAlpha and
// OneMinusSrcAlpha, a source of 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5.
Color Rasterizer::BlendColor(const RenderState& r, const Color& s, const Color& d) {
    Color out;
    for (int i = 0; i < 3; ++i) {
        float fs = BlendFactor(r.srcBlend, s[i], d[i], s.a, d.a, false);
        float fd = BlendFactor(r.dstBlend, s[i], d[i], s.a, d.a, false);
        out[i] = BlendChannel(r.blendOp, s[i], fs, d[i], fd);
    }
    float fs = BlendFactor(r.srcBlendAlpha, s.a, d.a, s.a, d.a, true);
    float fd = BlendFactor(r.dstBlendAlpha, s.a, d.a, s.a, d.a, true);
    out.a = BlendChannel(r.blendOp, s.a, fs, d.a, fd);
    return out;
}

// Fills the clip rectangle only, so viewport and scissor limit a clear as they do a draw. The
// colour mask and the stencil write mask are not applied.
void Rasterizer::Clear(const Target& t, const State& s, bool color, const Color& value, bool depth, float depthValue, uint8_t stencil) {
    PixelRect r = ClipRect(t, s);
    if (r.empty()) return;
    if (color) {
        ColorSurface c = SurfaceOf(t);
        if (c.base) {
            uint8_t encoded[16];
            // The value is encoded once and the finished texel repeated along each row. The buffer
            // has to hold the largest texel of any layout.
            TexelFormat::Store(c.layout, encoded, value);
            for (int y = r.y0; y < r.y1; ++y) TexelFormat::Fill(c.At(r.x0, y), encoded, c.texel, size_t(r.x1 - r.x0));
        }
    }
    if (depth) {
        if (uint8_t* d = DepthOf(t)) {
            uint8_t encoded[8];
            // This layout takes the depth from red and the stencil from green. Both are written
            // together, so clearing depth also sets the stencil to the given value.
            TexelFormat::Store(TexelLayout::DepthStencil, encoded, Color(depthValue, float(stencil), 0, 1));
            for (int y = r.y0; y < r.y1; ++y) TexelFormat::Fill(d + (size_t(y) * size_t(t.width) + size_t(r.x0)) * 8, encoded, 8, size_t(r.x1 - r.x0));
        }
    }
}

// Walks the indices and draws one primitive after another, so later ones land on top of earlier
// ones where the state lets them. The program's begin is not called here and is up to the caller.
void Rasterizer::Draw(const Target& target, const State& state, MeshTopology topology, std::span<const ShaderVaryings> vertices,
                      std::span<const uint32_t> indices, const ShaderProgram& program, const ShaderContext& context, int instanceId) {
    if (!program.valid()) return;
    PixelPipeline pipe(target, state, program, context, instanceId);
    if (pipe.clip.empty() || (!pipe.color.base && !pipe.depth)) return;
    TriangleFiller filler(pipe);
    filler.SetViewport(ViewportOf(target, state));
    const size_t n = vertices.size();
    auto valid = [n](uint32_t i) { return size_t(i) < n; };

    std::vector<ShaderVaryings> polygon, scratch;
    // A convex polygon gains at most one vertex at each plane, so 3 + 7 = 10 fit in the reserved
    // space. Both buffers are reused for all triangles of the draw.
    polygon.reserve(16), scratch.reserve(16);
    auto triangle = [&](uint32_t i0, uint32_t i1, uint32_t i2) {
        // One bad index or position drops the whole triangle and the draw goes on with the next.
        if (!valid(i0) || !valid(i1) || !valid(i2)) return;
        if (!Finite(vertices[i0]) || !Finite(vertices[i1]) || !Finite(vertices[i2])) return;
        polygon.assign({vertices[i0], vertices[i1], vertices[i2]});
        int count = ClipPolygon(polygon, scratch, state.reversedZ);
        if (count < 3) return;
        std::vector<WindowVertex> window;
        window.reserve(size_t(count));
        // The window vertices point into polygon, which therefore must not change until the fills
        // below are done.
        for (const ShaderVaryings& v : polygon) window.push_back(filler.ToWindow(v));
        // The clipped polygon is convex, so a fan from its first vertex covers it: five vertices
        // give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
        for (int k = 1; k + 1 < count; ++k) filler.Fill(window[0], window[size_t(k)], window[size_t(k) + 1]);
    };
    switch (topology) {
    case MeshTopology::Triangles:
        // The sum is on the left because size() - 2 would wrap round for a short list. Left-over
        // indices are ignored: seven make two triangles.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) triangle(indices[i], indices[i + 1], indices[i + 2]);
        break;
    case MeshTopology::Quads:
        for (size_t i = 0; i + 3 < indices.size(); i += 4) {
            triangle(indices[i], indices[i + 1], indices[i + 2]);
            // The second half shares the diagonal from the first to the third corner and keeps the
            // winding.
            triangle(indices[i], indices[i + 2], indices[i + 3]);
        }
        break;
    case MeshTopology::Lines:
        for (size_t i = 0; i + 1 < indices.size(); i += 2)
            if (valid(indices[i]) && valid(indices[i + 1])) DrawLine(pipe, filler, vertices[indices[i]], vertices[indices[i + 1]]);
        break;
    case MeshTopology::LineStrip:
        // Each index after the first adds a segment from the one before it, so four indices draw
        // three lines.
        for (size_t i = 0; i + 1 < indices.size(); ++i)
            if (valid(indices[i]) && valid(indices[i + 1])) DrawLine(pipe, filler, vertices[indices[i]], vertices[indices[i + 1]]);
        break;
    case MeshTopology::Points:
        for (uint32_t i : indices)
            if (valid(i)) DrawLine(pipe, filler, vertices[i], vertices[i]);
        break;
    }
}

// Draws source over the target with the given program. When the program is a plain copy and sizes,
// mask and blending allow it, texels are moved directly and the program does not run.
void Rasterizer::Blit(const Target& target, const State& state, const ShaderProgram& program, ShaderContext& context, Texture* source) {
    static const PropertyId mainTex("_MainTex");
    // Set on the caller's context, where it remains after the blit.
    if (source) context.overrides().SetTexture(mainTex, source);
    PixelRect clip = ClipRect(target, state);
    ColorSurface out = SurfaceOf(target);
    // A copy between equal sizes samples every texel at its centre: the texels themselves.
    if (program.plainCopy && source && source != target.color && source->hasTexels() && out.base && !state.render.blending() &&
        (state.render.colorMask & ColorWriteMask::All) == ColorWriteMask::All && source->MipWidth(0) == target.width &&
        source->MipHeight(0) == target.height) {
        auto from = source->LevelBytes(0);
        // Equal layouts let a whole row be copied as bytes; otherwise each texel is decoded and
        // encoded again.
        bool same = source->texelLayout() == out.layout;
        size_t texel = TexelFormat::BytesPerTexel(source->texelLayout());
        for (int y = clip.y0; y < clip.y1; ++y) {
            // The target's width also serves as the source's row length, since the two were found
            // equal.
            const uint8_t* src = from.data() + (size_t(y) * size_t(target.width) + size_t(clip.x0)) * texel;
            if (same) {
                std::memcpy(out.At(clip.x0, y), src, size_t(clip.x1 - clip.x0) * texel);
                continue;
            }
            for (int x = clip.x0; x < clip.x1; ++x, src += texel)
                TexelFormat::Store(out.layout, out.At(x, y), TexelFormat::Load(source->texelLayout(), src));
        }
        return;
    }
    State quad = state;
    // The corners below run counter-clockwise, which Fill would otherwise treat as a back face.
    quad.render.cull = CullMode::Off;
    quad.viewport = Rect(0, 0, float(target.width), float(target.height));
    quad.flipY = false;
    // Both values reach the window as depth 0.5, because ToWindow maps only the normal range.
    float z = state.reversedZ ? 0.5f : 0.0f;
    std::array<ShaderVaryings, 4> corners;
    const float xs[4] = {-1, 1, 1, -1}, ys[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        corners[size_t(i)].positionCS = Vector4(xs[i], ys[i], z, 1.0f);
        // Maps -1..1 to 0..1, so the corner at (-1, -1) gets uv (0, 0) and the one at (1, 1) gets
        // (1, 1).
        corners[size_t(i)].uv0 = Vector2(xs[i] * 0.5f + 0.5f, ys[i] * 0.5f + 0.5f);
        corners[size_t(i)].positionWS = Vector3(xs[i], ys[i], 0);
    }
    static const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    if (program.begin) program.begin(context);
    Draw(target, quad, MeshTopology::Triangles, corners, indices, program, context, 0);
}

} // namespace Zemble
