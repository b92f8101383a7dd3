/*
 * Builds the CPU programs for the post shaders and the shader objects that use them. Most
 * factories pair a begin step, which reads textures and vectors from the ShaderContext into an
 * Inputs record, with a pixel step that computes a colour from that record and the uv.
 * CreateShaders registers the programs first and then makes six shaders. Programs are registered
 * by shader name and pass name, so the bloom pass strings must agree in both places.
 */
#include "render/pipeline/post/PostShaderPrograms.h"

#include <algorithm>
#include <memory>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/ShaderPass.h"
#include "platform/engine/render/ShaderContext.h"
#include "platform/engine/render/ShaderPrograms.h"

namespace Vesk::Rendering::SRP {

using Zemble::Color;
using Zemble::ShaderContext;
using Zemble::ShaderFragment;
using Zemble::ShaderProgram;
using Zemble::Vector2;

namespace {

// Carries what begin read over to the pixel step. The texture pointers are not owned and may be
// null.
struct Inputs {
    const Zemble::Texture* main = nullptr;
    const Zemble::Texture* other = nullptr;
    Zemble::Vector4 params;
    Color tint{1, 1, 1, 1};
    bool on = false;
};

// Alpha is taken from the first colour and not summed.
Color Add(const Color& a, const Color& b) { return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a); }

// A missing texture reads as opaque black, which adds nothing when summed.
Color Sample(const Zemble::Texture* t, const Vector2& uv) { return t ? ShaderContext::SampleLevel(t, uv, 0) : Color(0, 0, 0, 1); }

// Four bilinear taps a source texel apart: a box filter of the level above.
Color Box(const Zemble::Texture* t, const Vector2& uv) {
    // Also keeps the divisions below from dividing by zero.
    if (!t || t->width() <= 0 || t->height() <= 0) return Color(0, 0, 0, 1);
    const float dx = 1.0f / float(t->width()), dy = 1.0f / float(t->height());
    Color s(0, 0, 0, 0);
    for (const Vector2 o : {Vector2(-dx, -dy), Vector2(dx, -dy), Vector2(-dx, dy), Vector2(dx, dy)}) s = Add(s, Sample(t, uv + o));
    return Color(s.r * 0.25f, s.g * 0.25f, s.b * 0.25f, 1);
}

// Both lambdas hold the same shared record, which keeps it alive after this function returns and
// lets pixel see what begin stored. Copies of one program share it as well, while each call here
// makes a new one. Begin resets the record first, so no value from an earlier draw remains.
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

ShaderProgram Prefilter() {
    return Program([](const ShaderContext& c, Inputs& in) { in.params = c.GetVector(Zemble::PropertyId("_Params")); },
                   [](const Inputs& in, const Vector2& uv) {
                       const Color c = Box(in.main, uv);
                       const float brightness = std::max({c.r, c.g, c.b});
                       const float threshold = in.params.z;
                       // Scales the colour by the share of its brightness above the threshold,
                       // which keeps its hue. With colour (2, 1, 0.5) and threshold 1 the
                       // brightness is 2, the factor 0.5 and the result (1, 0.5, 0.25). Black
                       // skips the division by zero.
                       const float contribution = brightness > 0.0f ? std::max(brightness - threshold, 0.0f) / brightness : 0.0f;
                       // A limit of zero or less means none was given, and 65472 applies.
                       const float limit = in.params.y > 0.0f ? in.params.y : 65472.0f;
                       return Color(std::min(c.r * contribution, limit), std::min(c.g * contribution, limit), std::min(c.b * contribution, limit), 1);
                   });
}

ShaderProgram Down() { return Program(None, [](const Inputs& in, const Vector2& uv) { return Box(in.main, uv); }); }

// Adds the two levels at the same uv with no weights; a missing one counts as black.
ShaderProgram Up() {
    return Program([](const ShaderContext& c, Inputs& in) { in.other = c.GetTexture(Zemble::PropertyId("_MainTexLowMip")); },
                   [](const Inputs& in, const Vector2& uv) {
                       const Color c = Add(Sample(in.main, uv), Sample(in.other, uv));
                       return Color(c.r, c.g, c.b, 1);
                   });
}

ShaderProgram Uber() {
    return Program(
        [](const ShaderContext& c, Inputs& in) {
            in.on = c.IsKeywordEnabled("_BLOOM");
            in.other = c.GetTexture(Zemble::PropertyId("_Bloom_Texture"));
            in.params = c.GetVector(Zemble::PropertyId("_Bloom_Params"));
        },
        [](const Inputs& in, const Vector2& uv) {
            Color c = in.main ? ShaderContext::SampleLevel(in.main, uv, 0) : Color(0, 0, 0, 1);
            // Needs both the keyword and a texture; otherwise the picture passes through
            // unchanged.
            if (in.on && in.other) {
                const Color b = Sample(in.other, uv);
                const float k = in.params.x;
                // x scales all channels, and y, z and w scale red, green and blue. With x = 0.5
                // and y = 1, a bloom red of 0.8 adds 0.4. The picture's alpha is kept.
                c = Color(c.r + b.r * k * in.params.y, c.g + b.g * k * in.params.z, c.b + b.b * k * in.params.w, c.a);
            }
            return c;
        });
}

// The identity table: slice = blue, x in the slice = red, y = green.
ShaderProgram NeutralLut() {
    ShaderProgram p;
    p.pixel = [](ShaderFragment& f, const ShaderContext&) {
        const int x = int(f.x), y = int(f.y);
        // Expects 32 slices of 32 by 32 side by side. Pixel x = 40, y = 31 lies in slice 1, column
        // 8, giving red 8/31, green 1 and blue 1/31. Dividing by 31 lets the last index reach
        // exactly 1.
        return Color(float(x % 32) / 31.0f, float(y) / 31.0f, float(x / 32) / 31.0f, 1);
    };
    // The colour follows from the pixel position alone, so no varyings are requested.
    p.reads = 0;
    return p;
}

// Takes the names by value so they can be moved into the passes. With an empty list SetPasses is
// not called, and the shader keeps the passes it was created with.
Zemble::Shader* Make(const char* name, std::vector<std::string> passes) {
    Zemble::Shader* shader = Zemble::Shader::Create(name);
    std::vector<Zemble::ShaderPass> list;
    for (std::string& pass : passes) list.push_back(Zemble::ShaderPass{std::move(pass), {}, 0, {}});
    if (!list.empty()) shader->SetPasses(std::move(list));
    return shader;
}

} // namespace

// Three bloom passes share the box filter, so both blur directions give the same result as a
// down-sample. Shaders registered with kAnyPass need no entry per pass name.
void PostShaderPrograms::Register() {
    using Zemble::ShaderPrograms;
    ShaderPrograms::Register(kBloom, "Prefilter", Prefilter());
    ShaderPrograms::Register(kBloom, "BlurHorizontal", Down());
    ShaderPrograms::Register(kBloom, "BlurVertical", Down());
    ShaderPrograms::Register(kBloom, "Upsample", Up());
    ShaderPrograms::Register(kBloom, "Downsample", Down());
    ShaderPrograms::Register(kUber, ShaderPrograms::kAnyPass, Uber());
    ShaderPrograms::Register(kColorLut, ShaderPrograms::kAnyPass, NeutralLut());
    for (const char* copy : {kDepthOfField, kAntiAliasing, kAmbientOcclusion}) ShaderPrograms::Register(copy, ShaderPrograms::kAnyPass, ShaderPrograms::Copy());
}

// Wraps each new shader in a Ref held by the given struct, replacing what its fields held before.
void PostShaderPrograms::CreateShaders(PipelineResources::PostShaders& s) {
    Register();
    s.bloom = Zemble::Ref<Zemble::Shader>(Make(kBloom, {"Prefilter", "BlurHorizontal", "BlurVertical", "Upsample", "Downsample"}));
    s.uber = Zemble::Ref<Zemble::Shader>(Make(kUber, {}));
    s.colorLut = Zemble::Ref<Zemble::Shader>(Make(kColorLut, {}));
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
