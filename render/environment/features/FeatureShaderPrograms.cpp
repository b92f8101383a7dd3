/*
 * Supplies the shader programs for outlines, planar shadows and lens flares as C++ functions and
 * registers them by shader and pass name. In each program begin reads the material values into a
 * small shared holder, and the vertex and pixel functions then use them, so begin has to run
 * before either. The holder is a shared pointer because the lambdas outlive the function that
 * builds them. The render state set beside them is part of the effect and has to change along with
 * the code.
 */
#include "render/environment/features/FeatureShaderPrograms.h"

#include <memory>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/RenderState.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/render/ShaderContext.h"
#include "platform/engine/render/ShaderPrograms.h"

namespace Vesk::Rendering::SRP {

using Zemble::Color;
using Zemble::PropertyId;
using Zemble::ShaderContext;
using Zemble::ShaderFragment;
using Zemble::ShaderProgram;
using Zemble::ShaderVaryings;
using Zemble::ShaderVertex;
using Zemble::Vector3;
using Zemble::Vector4;

namespace {

// The world position through the view and projection, as the engine's vertex part ends.
void ToClip(const Vector3& world, const ShaderContext& c, ShaderVaryings& out) {
    out.positionWS = world;
    // The w of 1 marks a point, so the translation in the matrix applies.
    out.positionCS = c.viewProjection * Vector4(world.x, world.y, world.z, 1.0f);
}

Vector3 ToWorld(const ShaderVertex& in, const Vector3& local) {
    // A vertex without a matrix is taken to be in world space already.
    const Zemble::Matrix4x4& m = in.objectToWorld ? *in.objectToWorld : Zemble::Matrix4x4::identity;
    return m.MultiplyPoint3x4(local);
}

// Draws the mesh a second time as a slightly swollen shell in one flat colour.
ShaderProgram Outline() {
    struct Values {
        float width = 0.03f;
        Color color{0, 0, 0, 1};
    };
    auto values = std::make_shared<Values>();
    ShaderProgram p;
    p.begin = [values](const ShaderContext& c) {
        static const PropertyId width("_OutlineWidth"), color("_OutlineColor");
        values->width = c.GetFloat(width, 0.03f);
        values->color = c.GetColor(color, Color(0, 0, 0, 1));
    };
    p.vertex = [values](const ShaderVertex& in, const ShaderContext& c, ShaderVaryings& out) {
        // The push along the normal happens in object space, before the object's matrix, so the
        // width scales with the object: 0.03 on an object scaled by 2 is 0.06 in the world.
        ToClip(ToWorld(in, in.position + in.normal * values->width), c, out);
    };
    p.pixel = [values](ShaderFragment&, const ShaderContext&) { return values->color; };
    // The pixel function returns a constant colour and needs no interpolated values.
    p.reads = 0;
    // The shell's front faces would cover the body: only its back faces show, around it.
    Zemble::RenderState state;
    state.cull = Zemble::CullMode::Front;
    p.renderState = state;
    return p;
}

// Flattens the mesh along the light onto a horizontal plane and blends it over the ground as a
// shadow.
ShaderProgram PlanarShadow() {
    struct Values {
        Vector3 toLight{0, 1, 0};
        float height = 0;
        Color color{0, 0, 0, 0.5f};
    };
    auto values = std::make_shared<Values>();
    ShaderProgram p;
    p.begin = [values](const ShaderContext& c) {
        static const PropertyId light("_MainLightDirection"), height("_PlanarShadowHeight"), color("_PlanarShadowColor");
        const Vector4 d = c.GetVector(light, Vector4(0, 1, 0, 0));
        values->toLight = Vector3(d.x, d.y, d.z);
        values->height = c.GetFloat(height, 0.0f);
        values->color = c.GetColor(color, Color(0, 0, 0, 0.5f));
    };
    p.vertex = [values](const ShaderVertex& in, const ShaderContext& c, ShaderVaryings& out) {
        Vector3 world = ToWorld(in, in.position);
        const Vector3& l = values->toLight;
        // A light at or below the horizon casts no planar shadow: the mesh collapses away.
        if (l.y > 1.0e-3f) {
            // The small lift keeps the flattened mesh just above the ground at the given height.
            // The limit tested above also keeps the division by l.y away from zero.
            const float plane = values->height + 0.005f;
            // Slides the vertex away from the light until it meets the plane. With height 0, a
            // vertex at y 2.005 and l = (0.6, 0.8, 0), the factor is 2 / 0.8 = 2.5, so x moves by
            // -1.5 and y lands on 0.005. The length of l cancels out.
            world = world - l * ((world.y - plane) / l.y);
            // Set outright, so rounding cannot leave the triangles at slightly different heights.
            world.y = plane;
        }
        ToClip(world, c, out);
    };
    p.pixel = [values](ShaderFragment&, const ShaderContext&) { return values->color; };
    p.reads = 0;
    Zemble::RenderState state;
    state.cull = Zemble::CullMode::Off;
    state.zWrite = false;
    // The alpha of the shadow colour is its strength: black at 0.5 halves what is behind it. The
    // separate alpha factors leave the target's own alpha unchanged.
    state.srcBlend = Zemble::BlendMode::SrcAlpha;
    state.dstBlend = Zemble::BlendMode::OneMinusSrcAlpha;
    state.srcBlendAlpha = Zemble::BlendMode::Zero;
    state.dstBlendAlpha = Zemble::BlendMode::One;
    // Each pixel darkened once, however many triangles of the flattened mesh cover it.
    state.stencil.enabled = true;
    state.stencil.reference = 1;
    // The first fragment on a pixel finds a value other than 1, passes and writes 1; a second one
    // finds 1 and is rejected. Without this, overlapping triangles at 0.5 would darken to a
    // quarter.
    state.stencil.compare = Zemble::CompareFunction::NotEqual;
    state.stencil.pass = Zemble::StencilOp::Replace;
    p.renderState = state;
    return p;
}

ShaderProgram LensFlare() {
    auto sprite = std::make_shared<const Zemble::Texture*>(nullptr);
    ShaderProgram p;
    p.begin = [sprite](const ShaderContext& c) {
        static const PropertyId baseMap("_BaseMap");
        *sprite = c.GetTexture(baseMap);
    };
    p.pixel = [sprite](ShaderFragment& f, const ShaderContext&) {
        const Color t = ShaderContext::Sample(*sprite, f.varyings.uv0, f);
        const Color& v = f.varyings.color;
        // Additive blending ignores the output alpha, so both alphas are multiplied into the
        // colour here. A texel of 0.8 with alpha 0.5 under a vertex colour of 0.5 with alpha 1
        // adds 0.2.
        return Color(t.r * v.r * t.a * v.a, t.g * v.g * t.a * v.a, t.b * v.b * t.a * v.a, 1);
    };
    // Must name each varying the pixel function uses, here the texture coordinate and the vertex
    // colour.
    p.reads = ShaderVaryings::Uv0 | ShaderVaryings::VertexColor;
    Zemble::RenderState state;
    state.cull = Zemble::CullMode::Off;
    // The flare is laid over the picture whatever the depth buffer holds, so hiding it behind
    // objects is not done here.
    state.zTest = Zemble::CompareFunction::Always;
    state.zWrite = false;
    state.srcBlend = Zemble::BlendMode::One;
    state.dstBlend = Zemble::BlendMode::One;
    state.srcBlendAlpha = Zemble::BlendMode::Zero;
    state.dstBlendAlpha = Zemble::BlendMode::One;
    p.renderState = state;
    return p;
}

} // namespace

void FeatureShaderPrograms::FillDefaultMaterials(PipelineResources::FeatureMaterials& materials) {
    Register();
    // Only an empty slot is filled, so a material that is already set stays and a repeated call
    // creates no second one.
    if (!materials.lensFlare) {
        Zemble::Shader* shader = Zemble::Shader::Create(kLensFlareShader);
        Zemble::Material* material = Zemble::Material::Create(shader);
        material->SetName("LensFlare");
        materials.lensFlare = material;
    }
}

void FeatureShaderPrograms::Register() {
    using Zemble::ShaderPrograms;
    // Lit is registered for any pass, and the four passes named below it get programs of their
    // own.
    ShaderPrograms::Register(kRoleShader, ShaderPrograms::kAnyPass, ShaderPrograms::Lit());
    ShaderPrograms::Register(kRoleShader, "ShadowCaster", ShaderPrograms::ShadowCaster());
    ShaderPrograms::Register(kRoleShader, "DepthOnly", ShaderPrograms::DepthOnly());
    ShaderPrograms::Register(kRoleShader, "Outline", Outline());
    ShaderPrograms::Register(kRoleShader, "PlanarShadow", PlanarShadow());
    ShaderPrograms::Register(kLensFlareShader, ShaderPrograms::kAnyPass, LensFlare());
}

} // namespace Vesk::Rendering::SRP
