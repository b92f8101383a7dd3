#pragma once
// The C++ programs the CPU device runs for shader passes, registered by shader and pass
// name ("*" answers for every pass of the shader), and the built-in reference programs:
//  - copy ("_MainTex"), blend copy (alpha-blended over the target), copy depth;
//  - final blit: linear to sRGB when "_LINEAR_TO_SRGB_CONVERSION" is on;
//  - unlit: "_MainTex" x "_Color" x vertex colour;
//  - lit: that albedo under Lambert lighting from "_MainLightDirection"/"_MainLightColor",
//    the "_AdditionalLights*" arrays and the spherical-harmonics ambient ("zemble_SHAr" ..),
//    shadowed by "_MainLightShadowmapTexture" when "_MAIN_LIGHT_SHADOWS" is on;
//  - depth-only and shadow-caster ("_ShadowBias", "_LightDirection").
// A mesh pass without a program draws unlit (its depth-only and shadow-caster light modes
// draw depth only); a blit without one copies. Each fallback is logged once per shader and
// pass. The built-ins are registered under "Hidden/Zemble/Copy", "Hidden/Zemble/BlendCopy",
// "Hidden/Zemble/CopyDepth", "Hidden/Zemble/FinalBlit", "Zemble/Unlit" and "Zemble/Lit" (with
// its "ShadowCaster" and "DepthOnly" passes).
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/render/ShaderProgram.h"

namespace Zemble {

class Material;

class ShaderPrograms {
public:
    static constexpr const char* kAnyPass = "*";
    // Replaces what was registered for the pair. ArgumentException for a program without a
    // pixel part (unless it writes depth only).
    static void Register(const std::string& shaderName, const std::string& passName, ShaderProgram program);
    static void Unregister(const std::string& shaderName, const std::string& passName);
    // The pair's program, else the shader's "*" program, else null.
    static const ShaderProgram* Find(const std::string& shaderName, const std::string& passName);
    // The program a material's pass runs with, the fallback when none is registered.
    static const ShaderProgram& ForDraw(const Material& material, int pass);
    static const ShaderProgram& ForBlit(const Material* material, int pass);
    // Only the built-ins again, and every fallback may be logged again (tests).
    static void Reset();

    // The built-in programs, to register under other names.
    static const ShaderProgram& Copy();
    static const ShaderProgram& BlendCopy();
    static const ShaderProgram& CopyDepth();
    static const ShaderProgram& FinalBlit();
    static const ShaderProgram& Unlit();
    static const ShaderProgram& Lit();
    static const ShaderProgram& DepthOnly();
    static const ShaderProgram& ShadowCaster();
    // The built-in vertex part: position and normal to world space through the object matrix,
    // then to clip space through the view and projection; uv, uv1 and colour as they are.
    static void TransformVertex(const ShaderVertex& in, const ShaderContext& context, ShaderVaryings& out);
    // The sRGB transfer function of one channel.
    static float LinearToSRGB(float linear);

private:
    struct Registry;
    static void FillBuiltIns(std::map<std::pair<std::string, std::string>, ShaderProgram>& programs);
    static Registry& registry();
};

} // namespace Zemble
