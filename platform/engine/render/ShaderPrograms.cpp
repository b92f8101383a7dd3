/*
 * Supplies the built-in shader programs and picks one for each draw or blit. In programs with a
 * pixel part, begin copies the draw's values from the ShaderContext into a shared struct that the
 * pixel part reads. The built-ins live as function-local statics, and FillBuiltIns copies them
 * into a registry keyed by shader and pass name, which ForDraw and ForBlit search through Find
 * before they fall back to a built-in. Copies of a program share one struct, so begin must run
 * before each draw's pixels and two draws of one program must not overlap.
 */
#include "platform/engine/render/ShaderPrograms.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/render/ShaderContext.h"
#include "platform/engine/render/TextureSampler.h"

namespace Zemble {

namespace {

const PropertyId& MainTex() {
    static const PropertyId id("_MainTex");
    return id;
}

// Scale first, then offset: uv 0.5 with scale 2 and offset 0.25 reads at 1.25.
inline Vector2 Transformed(const Vector2& uv, const Vector4& st) { return Vector2(uv.x * st.x + st.z, uv.y * st.y + st.w); }

Color Times(const Color& a, const Color& b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// What a blit program reads, once per draw.
struct BlitSource {
    const Texture* texture = nullptr;
    bool toSRGB = false;
};

ShaderProgram MakeCopy() {
    // Shared by both lambdas and by copies of the program, since copying a std::function copies
    // the shared_ptr, not the BlitSource.
    auto source = std::make_shared<BlitSource>();
    ShaderProgram p;
    p.begin = [source](const ShaderContext& c) { source->texture = c.GetTexture(MainTex()); };
    p.pixel = [source](ShaderFragment& f, const ShaderContext&) { return ShaderContext::Sample(source->texture, f.varyings.uv0, f); };
    p.reads = ShaderVaryings::Uv0;
    p.plainCopy = true;
    return p;
}

ShaderProgram MakeBlendCopy() {
    ShaderProgram p = MakeCopy();
    // Copying texel rows would skip the blending, so the flag taken over from MakeCopy is cleared.
    p.plainCopy = false;
    RenderState s;
    s.cull = CullMode::Off;
    s.zTest = CompareFunction::Always;
    s.zWrite = false;
    s.srcBlend = BlendMode::SrcAlpha;
    s.dstBlend = BlendMode::OneMinusSrcAlpha;
    // Alpha uses One, not SrcAlpha, so coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where SrcAlpha would give 0.5.
    s.srcBlendAlpha = BlendMode::One;
    s.dstBlendAlpha = BlendMode::OneMinusSrcAlpha;
    p.renderState = s;
    return p;
}

ShaderProgram MakeCopyDepth() {
    auto source = std::make_shared<BlitSource>();
    ShaderProgram p;
    p.begin = [source](const ShaderContext& c) { source->texture = c.GetTexture(MainTex()); };
    // Depth does not filter: the nearest texel, as it is (depth in r, stencil in g).
    p.pixel = [source](ShaderFragment& f, const ShaderContext&) {
        const Texture* t = source->texture;
        if (!t || !t->hasTexels()) return Color(1, 0, 0, 1);
        return TextureSampler::SampleFiltered(*t, f.varyings.uv0.x, f.varyings.uv0.y, 0, FilterMode::Point);
    };
    p.reads = ShaderVaryings::Uv0;
    return p;
}

ShaderProgram MakeFinalBlit() {
    auto source = std::make_shared<BlitSource>();
    ShaderProgram p;
    p.begin = [source](const ShaderContext& c) {
        source->texture = c.GetTexture(MainTex());
        source->toSRGB = c.IsKeywordEnabled("_LINEAR_TO_SRGB_CONVERSION");
    };
    p.pixel = [source](ShaderFragment& f, const ShaderContext&) {
        Color s = ShaderContext::Sample(source->texture, f.varyings.uv0, f);
        if (source->toSRGB)
            s = Color(ShaderPrograms::LinearToSRGB(s.r), ShaderPrograms::LinearToSRGB(s.g), ShaderPrograms::LinearToSRGB(s.b), s.a);
        return s;
    };
    p.reads = ShaderVaryings::Uv0;
    return p;
}

// The unlit albedo and the material values behind it, read once per draw.
struct Albedo {
    const Texture* texture = nullptr;
    Vector4 st{1, 1, 0, 0};
    Color tint{1, 1, 1, 1};

    void Read(const ShaderContext& c) {
        static const PropertyId color("_Color");
        texture = c.GetTexture(MainTex());
        st = c.GetTextureScaleOffset(MainTex());
        tint = c.GetColor(color, Color(1, 1, 1, 1));
    }
    Color At(const ShaderFragment& f) const {
        Color t = ShaderContext::Sample(texture, Transformed(f.varyings.uv0, st), f);
        return Times(Times(t, tint), f.varyings.color);
    }
};

ShaderProgram MakeUnlit() {
    auto albedo = std::make_shared<Albedo>();
    ShaderProgram p;
    p.begin = [albedo](const ShaderContext& c) { albedo->Read(c); };
    p.pixel = [albedo](ShaderFragment& f, const ShaderContext&) { return albedo->At(f); };
    // Only the groups named here are interpolated, so a varying that At starts to read must be
    // added.
    p.reads = ShaderVaryings::Uv0 | ShaderVaryings::VertexColor;
    return p;
}

// Lighting values of one draw.
struct Lighting {
    Albedo albedo;
    Vector3 mainDirection;
    Color mainColor{0, 0, 0, 0};
    int additionalCount = 0;
    std::vector<Vector4> addColor, addPosition, addAttenuation;
    bool shadows = false;
    const Texture* shadowMap = nullptr;
    Matrix4x4 worldToShadow = Matrix4x4::identity;
    float shadowStrength = 1.0f;
    bool reversedZ = false;
    // Per-instance probe coefficients from the block, else the globals' single set.
    std::vector<Vector4> sh[7];
    bool hasSH = false;

    // Must set each field anew, because one Lighting is reused from draw to draw and a skipped
    // field would keep the previous draw's value.
    void Read(const ShaderContext& c) {
        albedo.Read(c);
        static const PropertyId dir("_MainLightDirection"), col("_MainLightColor"), count("_AdditionalLightsCount"),
            acol("_AdditionalLightsColor"), apos("_AdditionalLightsPosition"), aatt("_AdditionalLightsAttenuation"),
            map("_MainLightShadowmapTexture"), toShadow("_MainLightWorldToShadow"), params("_MainLightShadowParams");
        Vector4 d = c.GetVector(dir);
        mainDirection = Vector3(d.x, d.y, d.z);
        if (mainDirection.sqrMagnitude() > 0) mainDirection = mainDirection.normalized();
        mainColor = c.GetColor(col, Color(0, 0, 0, 0));
        addColor = c.GetVectorArray(acol);
        addPosition = c.GetVectorArray(apos);
        addAttenuation = c.GetVectorArray(aatt);
        additionalCount = int(std::clamp(c.GetVector(count).x, 0.0f, 256.0f));
        // At indexes colour and position without a check, so the shorter array caps the count: 8
        // asked for with 16 colours and 4 positions gives 4. Attenuation is left out because At
        // handles a short list itself.
        additionalCount = std::min({additionalCount, int(addColor.size()), int(addPosition.size())});
        shadowMap = c.GetTexture(map);
        // Shadow dereferences shadowMap whenever this is true, so it needs the texture as well as
        // the keyword.
        shadows = c.IsKeywordEnabled("_MAIN_LIGHT_SHADOWS") && shadowMap && shadowMap->hasTexels();
        const auto& cascades = c.GetMatrixArray(toShadow);
        worldToShadow = cascades.empty() ? c.GetMatrix(toShadow) : cascades[0];
        shadowStrength = c.Has(params) ? std::clamp(c.GetVector(params).x, 0.0f, 1.0f) : 1.0f;
        reversedZ = c.reversedZ;
        static const PropertyId shIds[7] = {"zemble_SHAr", "zemble_SHAg", "zemble_SHAb", "zemble_SHBr", "zemble_SHBg", "zemble_SHBb", "zemble_SHC"};
        hasSH = false;
        for (int i = 0; i < 7; ++i) {
            sh[i] = c.GetVectorArray(shIds[i]);
            if (sh[i].empty() && c.Has(shIds[i])) sh[i] = {c.GetVector(shIds[i])};
            hasSH = hasSH || !sh[i].empty();
        }
    }

    // The clamp lets one entry serve all instances: with size 1, instance 5 reads entry 0; with
    // size 3, instance 7 reads entry 2.
    Vector4 SH(int set, int instance) const {
        const auto& a = sh[set];
        if (a.empty()) return Vector4();
        return a[size_t(std::clamp(instance, 0, int(a.size()) - 1))];
    }

    // Evaluates the coefficient sets at unit normal n: sets 0 to 2 give the constant and linear
    // part of r, g and b, sets 3 to 5 four quadratic products, and set 6 the x*x - y*y term of all
    // three. For n = (0, 1, 0), b is zero and c is -1, so r is set 0's y + w minus set 6's x.
    Color Ambient(const Vector3& n, int instance) const {
        if (!hasSH) return Color(0, 0, 0, 0);
        Vector4 n1(n.x, n.y, n.z, 1.0f);
        auto dot4 = [](const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; };
        Vector4 b(n.x * n.y, n.y * n.z, n.z * n.z, n.z * n.x);
        float c = n.x * n.x - n.y * n.y;
        Vector4 shc = SH(6, instance);
        float r = dot4(SH(0, instance), n1) + dot4(SH(3, instance), b) + shc.x * c;
        float g = dot4(SH(1, instance), n1) + dot4(SH(4, instance), b) + shc.y * c;
        float bl = dot4(SH(2, instance), n1) + dot4(SH(5, instance), b) + shc.z * c;
        return Color(std::max(0.0f, r), std::max(0.0f, g), std::max(0.0f, bl), 0);
    }

    float Shadow(const Vector3& positionWS) const {
        if (!shadows) return 1.0f;
        Vector4 p = worldToShadow * Vector4(positionWS.x, positionWS.y, positionWS.z, 1.0f);
        // The divide is needed only when the matrix leaves a w other than 1; a w of 0 is left
        // alone to avoid dividing by it.
        if (p.w != 0.0f && p.w != 1.0f) p = Vector4(p.x / p.w, p.y / p.w, p.z / p.w, 1.0f);
        // Outside the map no depth is stored, so the point counts as lit.
        if (p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1) return 1.0f;
        float stored = TextureSampler::SampleFiltered(*shadowMap, p.x, p.y, 0, FilterMode::Point).r;
        // Slack for a surface compared with its own stored depth, which rounding could put in
        // shadow. Its sign follows the depth direction: with reversedZ and 0.5 stored, 0.49995 is
        // lit and 0.4998 is not.
        constexpr float kBias = 1.0e-4f;
        bool lit = reversedZ ? p.z >= stored - kBias : p.z <= stored + kBias;
        return lit ? 1.0f : 1.0f - shadowStrength;
    }

    Color At(const ShaderFragment& f) const {
        Color base = albedo.At(f);
        Vector3 n = f.varyings.normalWS;
        if (n.sqrMagnitude() > 0) n = n.normalized();
        Color light = Ambient(n, f.instanceId);
        float ndl = std::max(0.0f, Vector3::Dot(n, mainDirection));
        light = light + mainColor * (ndl * Shadow(f.varyings.positionWS));
        for (int i = 0; i < additionalCount; ++i) {
            const Vector4& pos = addPosition[size_t(i)];
            // pos.w selects the kind of light: with 1, toLight runs from the pixel to the light's
            // position; with 0 the pixel drops out and xyz is the direction itself, without
            // falloff.
            Vector3 toLight(pos.x - f.varyings.positionWS.x * pos.w, pos.y - f.varyings.positionWS.y * pos.w, pos.z - f.varyings.positionWS.z * pos.w);
            // The floor keeps the two divisions below finite when the pixel sits on the light.
            float d2 = std::max(toLight.sqrMagnitude(), 1.0e-4f);
            Vector3 l = toLight / std::sqrt(d2);
            float atten = 1.0f;
            if (pos.w != 0.0f) {
                // Inverse square, faded to zero at the range (attenuation x = 1 / range^2).
                float range = i < int(addAttenuation.size()) ? addAttenuation[size_t(i)].x : 0.0f;
                // At range 10 the attenuation x is 0.01: at distance 5, d2 is 25, fade is 1 - 0.25
                // * 0.25 = 0.9375 and atten about 0.035; at distance 10 fade is 0. A missing entry
                // gives 0, which means no cut-off.
                float fade = std::clamp(1.0f - (d2 * range) * (d2 * range), 0.0f, 1.0f);
                atten = fade * fade / d2;
            }
            const Vector4& col = addColor[size_t(i)];
            float k = std::max(0.0f, Vector3::Dot(n, l)) * atten;
            light = light + Color(col.x, col.y, col.z, 0) * k;
        }
        return Color(base.r * light.r, base.g * light.g, base.b * light.b, base.a);
    }
};

ShaderProgram MakeLit() {
    auto lighting = std::make_shared<Lighting>();
    ShaderProgram p;
    p.begin = [lighting](const ShaderContext& c) { lighting->Read(c); };
    p.pixel = [lighting](ShaderFragment& f, const ShaderContext&) { return lighting->At(f); };
    p.reads = ShaderVaryings::Uv0 | ShaderVaryings::VertexColor | ShaderVaryings::PositionWS | ShaderVaryings::NormalWS;
    return p;
}

ShaderProgram MakeDepthOnly() {
    ShaderProgram p;
    p.depthOnly = true;
    return p;
}

ShaderProgram MakeShadowCaster() {
    ShaderProgram p;
    p.depthOnly = true;
    // Shifts the world position along the light by b.x and along the normal by b.y, the latter
    // scaled by how far the surface turns from the light: a dot product of 0.25 keeps 0.75 of b.y,
    // and a surface facing l gets none.
    p.vertex = [](const ShaderVertex& in, const ShaderContext& c, ShaderVaryings& out) {
        static const PropertyId bias("_ShadowBias"), lightDirection("_LightDirection");
        ShaderPrograms::TransformVertex(in, c, out);
        Vector4 b = c.GetVector(bias);
        Vector4 l4 = c.GetVector(lightDirection);
        Vector3 l(l4.x, l4.y, l4.z);
        if (l.sqrMagnitude() > 0) l = l.normalized();
        Vector3 n = out.normalWS;
        float scale = (1.0f - std::clamp(Vector3::Dot(l, n), 0.0f, 1.0f)) * b.y;
        out.positionWS = out.positionWS + l * b.x + n * scale;
        // TransformVertex projected the unshifted position, so clip space has to be worked out
        // again.
        out.positionCS = c.viewProjection * Vector4(out.positionWS.x, out.positionWS.y, out.positionWS.z, 1.0f);
    };
    return p;
}

} // namespace

struct ShaderPrograms::Registry {
    std::map<std::pair<std::string, std::string>, ShaderProgram> programs;
    std::set<std::pair<std::string, std::string>> fallbacksLogged;
};

ShaderPrograms::Registry& ShaderPrograms::registry() {
    static Registry r;
    // The map is passed in because a call to registry() from FillBuiltIns would re-enter this
    // initialisation. The static bool makes the fill happen once; Reset repeats it by hand.
    static const bool filled = [] {
        FillBuiltIns(r.programs);
        return true;
    }();
    (void)filled;
    return r;
}

// The built-ins read only what their begin part set up: they may run on the job workers.
static ShaderProgram ThreadSafe(ShaderProgram p) {
    p.threadSafe = true;
    return p;
}

const ShaderProgram& ShaderPrograms::Copy() { static const ShaderProgram p = ThreadSafe(MakeCopy()); return p; }
const ShaderProgram& ShaderPrograms::BlendCopy() { static const ShaderProgram p = ThreadSafe(MakeBlendCopy()); return p; }
const ShaderProgram& ShaderPrograms::CopyDepth() { static const ShaderProgram p = ThreadSafe(MakeCopyDepth()); return p; }
const ShaderProgram& ShaderPrograms::FinalBlit() { static const ShaderProgram p = ThreadSafe(MakeFinalBlit()); return p; }
const ShaderProgram& ShaderPrograms::Unlit() { static const ShaderProgram p = ThreadSafe(MakeUnlit()); return p; }
const ShaderProgram& ShaderPrograms::Lit() { static const ShaderProgram p = ThreadSafe(MakeLit()); return p; }
const ShaderProgram& ShaderPrograms::DepthOnly() { static const ShaderProgram p = ThreadSafe(MakeDepthOnly()); return p; }
const ShaderProgram& ShaderPrograms::ShadowCaster() { static const ShaderProgram p = ThreadSafe(MakeShadowCaster()); return p; }

// Find prefers a named pass to kAnyPass, so Lit's two depth passes skip the lighting.
void ShaderPrograms::FillBuiltIns(std::map<std::pair<std::string, std::string>, ShaderProgram>& programs) {
    programs[{"Hidden/Zemble/Copy", kAnyPass}] = Copy();
    programs[{"Hidden/Zemble/BlendCopy", kAnyPass}] = BlendCopy();
    programs[{"Hidden/Zemble/CopyDepth", kAnyPass}] = CopyDepth();
    programs[{"Hidden/Zemble/FinalBlit", kAnyPass}] = FinalBlit();
    programs[{"Zemble/Unlit", kAnyPass}] = Unlit();
    programs[{"Zemble/Lit", kAnyPass}] = Lit();
    programs[{"Zemble/Lit", "ShadowCaster"}] = ShadowCaster();
    programs[{"Zemble/Lit", "DepthOnly"}] = DepthOnly();
    programs[{"Zemble/Unlit", "DepthOnly"}] = DepthOnly();
}

// Drops registered programs and the memory of warnings. Pointers and references that Find or
// ForDraw took from the map die with the clear.
void ShaderPrograms::Reset() {
    Registry& r = registry();
    r.programs.clear();
    r.fallbacksLogged.clear();
    FillBuiltIns(r.programs);
}

// Replaces an existing entry, built-ins included. A depth-only program is accepted without a pixel
// part.
void ShaderPrograms::Register(const std::string& shaderName, const std::string& passName, ShaderProgram program) {
    if (!program.valid()) throw ArgumentException("ShaderPrograms::Register: the program for " + shaderName + " pass " + passName + " has no pixel part");
    registry().programs[{shaderName, passName}] = std::move(program);
}

void ShaderPrograms::Unregister(const std::string& shaderName, const std::string& passName) { registry().programs.erase({shaderName, passName}); }

// Tries the exact pass, then the shader's kAnyPass entry. The pointer leads into the map and is
// dead once that entry is unregistered.
const ShaderProgram* ShaderPrograms::Find(const std::string& shaderName, const std::string& passName) {
    auto& programs = registry().programs;
    if (auto it = programs.find({shaderName, passName}); it != programs.end()) return &it->second;
    if (auto it = programs.find({shaderName, kAnyPass}); it != programs.end()) return &it->second;
    return nullptr;
}

const ShaderProgram& ShaderPrograms::ForDraw(const Material& material, int pass) {
    Shader* shader = material.shader();
    const ShaderPass* p = shader ? shader->GetPass(pass) : nullptr;
    std::string shaderName = shader ? shader->name() : std::string();
    std::string passName = p ? p->name : std::string();
    if (const ShaderProgram* found = Find(shaderName, passName)) return *found;
    std::string mode = p ? p->lightMode().name() : std::string();
    const bool depth = mode == "DepthOnly" || passName == "DepthOnly";
    // Light mode or pass name is enough, and a pass that matches both kinds is drawn as a caster.
    const bool caster = mode == "ShadowCaster" || passName == "ShadowCaster";
    // insert reports true only for a new pair, so a draw repeated each frame warns once. ForBlit
    // shares the set.
    if (registry().fallbacksLogged.insert({shaderName, passName}).second)
        Debug::LogWarning("No shader program for shader \"" + shaderName + "\" pass \"" + passName + "\": drawn " +
                          (caster ? "as a shadow caster" : depth ? "depth only" : "unlit"));
    return caster ? ShadowCaster() : depth ? DepthOnly() : Unlit();
}

const ShaderProgram& ShaderPrograms::ForBlit(const Material* material, int pass) {
    if (!material || !material->shader()) return Copy();
    Shader* shader = material->shader();
    // A negative pass is read as pass 0.
    const ShaderPass* p = shader->GetPass(std::max(pass, 0));
    std::string passName = p ? p->name : std::string();
    if (const ShaderProgram* found = Find(shader->name(), passName)) return *found;
    if (registry().fallbacksLogged.insert({shader->name(), passName}).second)
        Debug::LogWarning("No shader program for shader \"" + shader->name() + "\" pass \"" + passName + "\": blitted as a copy");
    return Copy();
}

void ShaderPrograms::TransformVertex(const ShaderVertex& in, const ShaderContext& c, ShaderVaryings& out) {
    const Matrix4x4& m = in.objectToWorld ? *in.objectToWorld : Matrix4x4::identity;
    out.positionWS = m.MultiplyPoint3x4(in.position);
    out.positionCS = c.viewProjection * Vector4(out.positionWS.x, out.positionWS.y, out.positionWS.z, 1.0f);
    // Normals go through the inverse transpose, so scaled objects keep them at right angles.
    Vector3 n = in.normalMatrix ? in.normalMatrix->MultiplyVector(in.normal) : m.inverse().transpose().MultiplyVector(in.normal);
    out.normalWS = n.sqrMagnitude() > 0 ? n.normalized() : n;
    out.uv0 = in.uv0;
    out.uv1 = in.uv1;
    out.color = in.color;
}

float ShaderPrograms::LinearToSRGB(float c) {
    // The negated test also sends a NaN to 0, along with negatives.
    if (!(c > 0.0f)) return 0.0f;
    if (c <= 0.0031308f) return 12.92f * c;
    // 0.5 becomes about 0.735 and 1 stays 1; values above 1 are not clamped.
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

} // namespace Zemble
