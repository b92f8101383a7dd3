/*
 * Supplies the post-processing shaders as C++ functions: bloom filters, the uber combine and the
 * colour grading table, with a shared copy program for the other effects. Each program has a begin
 * step that fetches textures, vectors and keywords into a shared state block, and a pixel step
 * that only reads it. GradingLut writes the table in the layout LookUp reads, so those two must
 * change together. CreateShaders registers the programs and then creates shaders under the same
 * names, which is what links them.
 */
#include "render/pipeline/passes/post/PostShaderPrograms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/ShaderContext.h"
#include "platform/engine/render/ShaderPrograms.h"

namespace Vesk::Rendering::SRP {

using Zemble::Color;
using Zemble::ShaderContext;
using Zemble::ShaderFragment;
using Zemble::ShaderProgram;
using Zemble::Vector2;

namespace {

// State fetched once in begin and then read for each pixel.
struct Inputs {
    const Zemble::Texture* main = nullptr;
    const Zemble::Texture* other = nullptr;
    Zemble::Vector4 params;
    Color tint{1, 1, 1, 1};
    bool on = false;
};

// Alpha comes from a alone; b adds only colour.
Color Add(const Color& a, const Color& b) { return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a); }

// A missing texture reads as opaque black, so adding it changes nothing.
Color Sample(const Zemble::Texture* t, const Vector2& uv) { return t ? ShaderContext::SampleLevel(t, uv, 0) : Color(0, 0, 0, 1); }

// Four bilinear taps a source texel apart: a box filter of the level above.
Color Box(const Zemble::Texture* t, const Vector2& uv) {
    // The size test also guards the two divisions below.
    if (!t || t->width() <= 0 || t->height() <= 0) return Color(0, 0, 0, 1);
    const float dx = 1.0f / float(t->width()), dy = 1.0f / float(t->height());
    Color s(0, 0, 0, 0);
    for (const Vector2 o : {Vector2(-dx, -dy), Vector2(dx, -dy), Vector2(-dx, dy), Vector2(dx, dy)}) s = Add(s, Sample(t, uv + o));
    return Color(s.r * 0.25f, s.g * 0.25f, s.b * 0.25f, 1);
}

// Builds a program from a fetch function and a colour function. Both lambdas hold the same shared
// Inputs, which keeps it alive as long as either exists; each call to Program makes a separate
// block. The block is reset on every begin, so no texture pointer survives from an earlier draw.
ShaderProgram Program(std::function<void(const ShaderContext&, Inputs&)> begin, std::function<Color(const Inputs&, const Vector2&)> pixel) {
    auto inputs = std::make_shared<Inputs>();
    ShaderProgram p;
    p.begin = [inputs, begin](const ShaderContext& c) {
        *inputs = Inputs{};
        inputs->main = c.GetTexture(Zemble::PropertyId("_MainTex"));
        begin(c, *inputs);
    };
    p.pixel = [inputs, pixel](ShaderFragment& f, const ShaderContext&) { return pixel(*inputs, f.varyings.uv0); };
    p.reads = Zemble::ShaderVaryings::Uv0;
    return p;
}

void None(const ShaderContext&, Inputs&) {}

// Bright-pass filter for bloom: averages the source, removes the part below the threshold (z) and
// caps the rest (y).
ShaderProgram Prefilter() {
    return Program([](const ShaderContext& c, Inputs& in) { in.params = c.GetVector(Zemble::PropertyId("_Params")); },
                   [](const Inputs& in, const Vector2& uv) {
                       const Color c = Box(in.main, uv);
                       const float brightness = std::max({c.r, c.g, c.b});
                       const float threshold = in.params.z;
                       // Scaling all channels by one factor keeps the hue. With threshold 0.5, the
                       // colour (2, 1, 0) has brightness 2 and factor 1.5 / 2 = 0.75, giving (1.5,
                       // 0.75, 0). Black skips the division by zero.
                       const float contribution = brightness > 0.0f ? std::max(brightness - threshold, 0.0f) / brightness : 0.0f;
                       // A cap of zero or below counts as not set, so that an empty vector does
                       // not turn the bloom black.
                       const float limit = in.params.y > 0.0f ? in.params.y : 65472.0f;
                       return Color(std::min(c.r * contribution, limit), std::min(c.g * contribution, limit), std::min(c.b * contribution, limit), 1);
                   });
}

ShaderProgram Down() { return Program(None, [](const Inputs& in, const Vector2& uv) { return Box(in.main, uv); }); }

ShaderProgram Up() {
    // Adds the smaller level to the current one; without a low level the main picture passes
    // through.
    return Program([](const ShaderContext& c, Inputs& in) { in.other = c.GetTexture(Zemble::PropertyId("_MainTexLowMip")); },
                   [](const Inputs& in, const Vector2& uv) {
                       const Color c = Add(Sample(in.main, uv), Sample(in.other, uv));
                       return Color(c.r, c.g, c.b, 1);
                   });
}

// The grading table's domain is linear colour from 0 to 1 in each channel: 32 slices of 32 x 32
// (slice = blue, x in the slice = red, y = green), read between slices and texels.
constexpr int kLutSize = 32;

constexpr auto Lerp = Color::LerpUnclamped;
constexpr auto Saturate = Zemble::Mathf::Clamp01;

// params: (1 / table width, 1 / table height, slices - 1, unused).
Color LookUp(const Zemble::Texture* table, const Color& c, const Zemble::Vector4& params) {
    // Falls back to 31, the last slice of a 32-slice table, when the parameters are not set.
    const float last = params.z > 0.0f ? params.z : float(kLutSize - 1);
    const float r = Saturate(c.r), g = Saturate(c.g), b = Saturate(c.b);
    // Blue picks a position between two slices: with last = 31, blue 0.5 gives 15.5, so slices 15
    // and 16 are mixed half and half.
    const float shift = b * last;
    const float slice = std::floor(shift), t = shift - slice;
    // At blue 1 the slice is already the last, and one more would read beyond the table.
    const float next = std::min(slice + 1.0f, last);
    // The half texel aims at texel centres: green 0 reads row position 0.5 and green 1 reads 31.5,
    // both inside the table.
    const float v = (g * last + 0.5f) * params.y;
    // Red moves only from 0.5 to 31.5 within a slice 32 texels wide, so bilinear filtering does
    // not mix in the neighbouring slice, which holds another blue.
    const Color s0 = Sample(table, Vector2((slice * (last + 1.0f) + r * last + 0.5f) * params.x, v));
    const Color s1 = Sample(table, Vector2((next * (last + 1.0f) + r * last + 0.5f) * params.x, v));
    const Color out = Lerp(s0, s1, t);
    return Color(out.r, out.g, out.b, c.a);
}

// Like Inputs, but for the uber pass, with one flag for each optional stage. lutOn and userLutOn
// are never both set.
struct UberInputs {
    const Zemble::Texture* main = nullptr;
    const Zemble::Texture* bloom = nullptr;
    const Zemble::Texture* lut = nullptr;
    Zemble::Vector4 bloomParams, lutParams, distortionParams;
    bool bloomOn = false, lutOn = false, userLutOn = false, waveOn = false;
};

// Bloom added with its intensity and tint; then the picture's exposure (the table's w) and the
// procedural table, or the user table blended in by its contribution (w); the distortion wave
// moves where the picture is read: a horizontal sine shift of waveStrength / totalFactor tenths
// of the width, waveWith waves over the height.
ShaderProgram Uber() {
    auto in = std::make_shared<UberInputs>();
    ShaderProgram p;
    p.begin = [in](const ShaderContext& c) {
        *in = UberInputs{};
        in->main = c.GetTexture(Zemble::PropertyId("_MainTex"));
        in->bloomOn = c.IsKeywordEnabled("_BLOOM");
        in->bloom = c.GetTexture(Zemble::PropertyId("_Bloom_Texture"));
        in->bloomParams = c.GetVector(Zemble::PropertyId("_Bloom_Params"));
        in->userLutOn = c.IsKeywordEnabled("_USER_COLOR_LUT");
        // The user table wins when both keywords are on.
        in->lutOn = !in->userLutOn && c.IsKeywordEnabled("_COLOR_LUT");
        in->lut = c.GetTexture(Zemble::PropertyId("_ColorLutTexture"));
        in->lutParams = c.GetVector(Zemble::PropertyId("_Lut_Params"));
        in->waveOn = c.IsKeywordEnabled("_DISTORTION_WAVE");
        in->distortionParams = c.GetVector(Zemble::PropertyId("_Distortion_Params"));
    };
    p.pixel = [in](ShaderFragment& f, const ShaderContext&) {
        Vector2 uv = f.varyings.uv0;
        // The second test guards the division by totalFactor below.
        if (in->waveOn && in->distortionParams.y != 0.0f) {
            // The default strength 1 and factor 20 give 1 / 20 * 0.1 = 0.005, a shift of at most
            // half a percent of the width.
            const float amplitude = in->distortionParams.x / in->distortionParams.y * 0.1f;
            uv.x += amplitude * std::sin(uv.y * in->distortionParams.z * 6.28318531f);
        }
        Color c = in->main ? ShaderContext::SampleLevel(in->main, uv, 0) : Color(0, 0, 0, 1);
        if (in->bloomOn && in->bloom) {
            // Read at the shifted position too, so that the glow stays on the object it belongs
            // to.
            const Color b = Sample(in->bloom, uv);
            // x is the intensity; y, z and w are the tint's red, green and blue.
            const float k = in->bloomParams.x;
            c = Color(c.r + b.r * k * in->bloomParams.y, c.g + b.g * k * in->bloomParams.z, c.b + b.b * k * in->bloomParams.w, c.a);
        }
        if (in->lut && (in->lutOn || in->userLutOn)) {
            if (in->lutOn) {
                const float exposure = in->lutParams.w;
                // Exposure has to come before the lookup, which clamps to 0 to 1: a channel of 2
                // at exposure 0.5 reaches the table as 1 and keeps its detail, while clamping
                // first would leave 0.5.
                c = LookUp(in->lut, Color(c.r * exposure, c.g * exposure, c.b * exposure, c.a), in->lutParams);
            } else {
                // A contribution of 0 keeps the picture and 1 takes the table's colour fully.
                c = Lerp(c, LookUp(in->lut, c, in->lutParams), Saturate(in->lutParams.w));
            }
        }
        return c;
    };
    p.reads = Zemble::ShaderVaryings::Uv0;
    return p;
}

struct GradingInputs {
    bool whiteBalance = false, adjust = false, neutral = false;
    Zemble::Vector4 balance, hueSatCon, tonemap1, tonemap2;
    Color filter{1, 1, 1, 1};
};

using Rgb = std::array<float, 3>;

// Matrix times column vector, with the first index as the row.
Rgb Multiply(const float (&m)[3][3], const Rgb& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// Linear RGB to the LMS cone space and back (the CAT02 model the balance coefficients are for).
constexpr float kLinToLms[3][3] = {{3.90405e-1f, 5.49941e-1f, 8.92632e-3f}, {7.08416e-2f, 9.63172e-1f, 1.35775e-3f},
                                   {2.31082e-2f, 1.28021e-1f, 9.36245e-1f}};
// Inverse of the matrix above up to rounding, so a balance of (1, 1, 1) returns the colour nearly
// unchanged. Change the two together.
constexpr float kLmsToLin[3][3] = {{2.85847e+0f, -1.62879e+0f, -2.48910e-2f}, {-2.10182e-1f, 1.15820e+0f, 3.24281e-4f},
                                   {-4.18120e-2f, -1.18169e-1f, 1.06867e+0f}};

// The weights add up to 1, so a grey keeps its own value as luminance.
float Luminance(const Rgb& c) { return 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2]; }

// Hue rotation by a share of the full turn, through HSV.
Rgb ShiftHue(const Rgb& c, float turn) {
    const float hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
    const float delta = hi - lo;
    // Greys have no hue, and delta is a divisor below.
    if (delta <= 0.0f) return c;
    float h = 0.0f;
    if (hi == c[0]) h = (c[1] - c[2]) / delta;
    else if (hi == c[1]) h = 2.0f + (c[2] - c[0]) / delta;
    else h = 4.0f + (c[0] - c[1]) / delta;
    // Sixths of the circle become a share of the turn. Pure green has h = 2, so 0.333; a turn of
    // 1/3 brings it to 0.667, sector 4, which yields blue.
    h = h / 6.0f + turn;
    // Subtracting the floor wraps both ways: -0.1 becomes 0.9 and 1.2 becomes 0.2.
    h -= std::floor(h);
    const float s = delta / hi, v = hi;
    const float sector = h * 6.0f, fraction = sector - std::floor(sector);
    const float p = v * (1.0f - s), q = v * (1.0f - s * fraction), t = v * (1.0f - s * (1.0f - fraction));
    // Rounding can lift a tiny negative hue to exactly 1 and so the sector to 6; the remainder
    // brings it back to 0, where red belongs, instead of the last case.
    switch (int(sector) % 6) {
        case 0: return {v, t, p};
        case 1: return {q, v, p};
        case 2: return {p, v, t};
        case 3: return {p, q, v};
        case 4: return {t, p, v};
        default: return {v, p, q};
    }
}

// The neutral curve with its six factors, scaled so the white level maps to 1, then divided by
// the white clip.
float NeutralCurve(float x, const Zemble::Vector4& f1, const Zemble::Vector4& f2) {
    const float a = f1.x, b = f1.y, c = f1.z, d = f1.w, e = f2.x, f = f2.y;
    const float denominator = x * (a * x + b) + d * f;
    // At x = 0 the two fractions cancel, so black stays black. With a zero divisor, as with
    // vectors left at zero, the input is returned as it is.
    return (denominator != 0.0f && f != 0.0f) ? (x * (a * x + c * b) + d * e) / denominator - e / f : x;
}
// The scale applies to the input as well as the output, so before the clip the result reaches 1 at
// x = f2.z * white. Negative input is raised to 0 first, and a zero white or clip counts as 1.
float Neutral(float x, const Zemble::Vector4& f1, const Zemble::Vector4& f2) {
    const float white = NeutralCurve(f2.z, f1, f2);
    const float scale = white != 0.0f ? 1.0f / white : 1.0f;
    const float clip = f2.w != 0.0f ? f2.w : 1.0f;
    return NeutralCurve(std::max(x, 0.0f) * scale, f1, f2) * scale / clip;
}

// The grading table: each texel's colour (see kLutSize) white-balanced ("_WHITE_BALANCE",
// "_ColorBalance"), adjusted ("_COLOR_ADJUSTMENT": contrast about the middle, "_ColorFilter",
// hue shift and saturation from "_HueSatCon") and tone-mapped ("_TONEMAP_NEUTRAL"); with no
// keyword on it is the identity table.
ShaderProgram GradingLut() {
    auto in = std::make_shared<GradingInputs>();
    ShaderProgram p;
    p.begin = [in](const ShaderContext& c) {
        *in = GradingInputs{};
        in->whiteBalance = c.IsKeywordEnabled("_WHITE_BALANCE");
        in->adjust = c.IsKeywordEnabled("_COLOR_ADJUSTMENT");
        in->neutral = c.IsKeywordEnabled("_TONEMAP_NEUTRAL");
        // These defaults change nothing: balance 1, hue shift 0, saturation 1, contrast 1 and a
        // white filter. A keyword turned on without its vector is therefore harmless.
        in->balance = c.GetVector(Zemble::PropertyId("_ColorBalance"), Zemble::Vector4(1, 1, 1, 0));
        in->hueSatCon = c.GetVector(Zemble::PropertyId("_HueSatCon"), Zemble::Vector4(0, 1, 1, 0));
        in->filter = c.GetColor(Zemble::PropertyId("_ColorFilter"), Color(1, 1, 1, 1));
        in->tonemap1 = c.GetVector(Zemble::PropertyId("_TonemapParams1"));
        in->tonemap2 = c.GetVector(Zemble::PropertyId("_TonemapParams2"));
    };
    p.pixel = [in](ShaderFragment& f, const ShaderContext&) {
        const int x = int(f.x), y = int(f.y);
        const float last = float(kLutSize - 1);
        // Turns the texel position back into the colour it stands for. Texel (40, 31) lies in
        // slice 1 at column 8, so red is 8 / 31, green 1 and blue 1 / 31.
        Rgb c{float(x % kLutSize) / last, float(y) / last, float(x / kLutSize) / last};
        if (in->whiteBalance) {
            Rgb lms = Multiply(kLinToLms, c);
            lms = {lms[0] * in->balance.x, lms[1] * in->balance.y, lms[2] * in->balance.z};
            c = Multiply(kLmsToLin, lms);
        }
        if (in->adjust) {
            const float contrast = in->hueSatCon.z, saturation = in->hueSatCon.y;
            // 0.5 is the fixed point: at contrast 2, 0.75 becomes 1, while 0.2 becomes -0.1 and is
            // raised to 0.
            for (int i = 0; i < 3; ++i) c[size_t(i)] = std::max((c[size_t(i)] - 0.5f) * contrast + 0.5f, 0.0f);
            c = {c[0] * in->filter.r, c[1] * in->filter.g, c[2] * in->filter.b};
            if (in->hueSatCon.x != 0.0f) c = ShiftHue(c, in->hueSatCon.x);
            // Taken after the filter and hue shift, as both can change the luminance.
            const float luminance = Luminance(c);
            // Saturation 0 gives grey and 1 no change. Above 1 a channel can fall below zero,
            // hence the limit: luminance 0.5, channel 0.2 and saturation 2 give -0.1.
            for (int i = 0; i < 3; ++i) c[size_t(i)] = std::max(luminance + (c[size_t(i)] - luminance) * saturation, 0.0f);
        }
        if (in->neutral)
            for (int i = 0; i < 3; ++i) c[size_t(i)] = Neutral(c[size_t(i)], in->tonemap1, in->tonemap2);
        // White balance alone can produce negatives, as the matrix back to RGB has negative
        // entries. There is no upper limit here.
        return Color(std::max(c[0], 0.0f), std::max(c[1], 0.0f), std::max(c[2], 0.0f), 1);
    };
    // The colour depends only on the pixel position, so no varyings are needed.
    p.reads = 0;
    return p;
}

// With an empty list SetPasses is not called; the uber and table shaders use this, as their
// programs are registered for any pass.
Zemble::Shader* Make(const char* name, std::vector<std::string> passes) {
    Zemble::Shader* shader = Zemble::Shader::Create(name);
    std::vector<Zemble::ShaderPass> list;
    for (std::string& pass : passes) list.push_back(Zemble::ShaderPass{std::move(pass), {}, 0, {}});
    if (!list.empty()) shader->SetPasses(std::move(list));
    return shader;
}

} // namespace

void PostShaderPrograms::Register() {
    using Zemble::ShaderPrograms;
    // The pass names here must match those given to Make in CreateShaders. Both blur passes run
    // the same box filter as Downsample.
    ShaderPrograms::Register(kBloom, "Prefilter", Prefilter());
    ShaderPrograms::Register(kBloom, "BlurHorizontal", Down());
    ShaderPrograms::Register(kBloom, "BlurVertical", Down());
    ShaderPrograms::Register(kBloom, "Upsample", Up());
    ShaderPrograms::Register(kBloom, "Downsample", Down());
    ShaderPrograms::Register(kUber, ShaderPrograms::kAnyPass, Uber());
    ShaderPrograms::Register(kColorLut, ShaderPrograms::kAnyPass, GradingLut());
    for (const char* copy : {kDepthOfField, kAntiAliasing, kAmbientOcclusion}) ShaderPrograms::Register(copy, ShaderPrograms::kAnyPass, ShaderPrograms::Copy());
}

void PostShaderPrograms::CreateShaders(PipelineResources::PostShaders& s) {
    Register();
    s.bloom = Zemble::Ref<Zemble::Shader>(Make(kBloom, {"Prefilter", "BlurHorizontal", "BlurVertical", "Upsample", "Downsample"}));
    s.uber = Zemble::Ref<Zemble::Shader>(Make(kUber, {}));
    s.colorLut = Zemble::Ref<Zemble::Shader>(Make(kColorLut, {}));
    // The names follow DepthOfFieldPost::Pass from 0 to 13, so a pass added or moved in one list
    // needs the same change in the other.
    s.depthOfField = Zemble::Ref<Zemble::Shader>(Make(kDepthOfField, {"CoCCalculation", "FragPrefilter", "FragBlurH", "FragBlurV", "FragComposite",
                                                                       "FragCoCNew", "FragPrefilterNew", "FragCombineNew", "BokehSmallKernel",
                                                                       "BokehMediumKernel", "BokehLargeKernel", "BokehVeryLargeKernel",
                                                                       "PostFilter", "AfterAOBlur"}));
    s.antiAliasing = Zemble::Ref<Zemble::Shader>(Make(kAntiAliasing, {"AAPrefilter", "FXAA", "SMAAEdgeDetection", "UISMAAEdgeDetection",
                                                                       "SMAABlendWeights", "SMAABlend", "UISMAABlend", "TAASolverDilate",
                                                                       "TAASolverNoDilate", "AAPostfilter"}));
    s.ambientOcclusion = Zemble::Ref<Zemble::Shader>(Make(kAmbientOcclusion, {"Occlusion", "BlurHorizontal", "BlurVertical", "BlurFinal", "Composite"}));
}

} // namespace Vesk::Rendering::SRP
