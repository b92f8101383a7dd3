// The default pipeline resources, made beside the passes whose shaders and kernels they carry.
#include "render/pipeline/frame/PipelineResources.h"

#include "platform/engine/assets/ShaderPass.h"
#include "render/pipeline/passes/DepthMap.h"
#include "render/pipeline/passes/post/PostShaderPrograms.h"

namespace Vesk::Rendering::SRP {

namespace {
// Makes a new shader object at each call. The LightMode values are what draws select passes by:
// Forward for the opaque and transparent draws, DepthOnly for the depth prepass and early-Z.
Zemble::Shader* Lit() {
    Zemble::Shader* shader = Zemble::Shader::Create("Zemble/Lit");
    const Zemble::ShaderTagId lightMode("LightMode");
    shader->SetPasses({Zemble::ShaderPass{"Forward", {{lightMode, Zemble::ShaderTagId("Forward")}}, 0, {}},
                       Zemble::ShaderPass{"ShadowCaster", {{lightMode, Zemble::ShaderTagId("ShadowCaster")}}, 0, {}},
                       Zemble::ShaderPass{"DepthOnly", {{lightMode, Zemble::ShaderTagId("DepthOnly")}}, 0, {}}});
    return shader;
}
} // namespace

// Builds the whole resource set in code, so nothing has to be loaded from disk for it.
PipelineResources* PipelineResources::CreateDefault() {
    auto* resources = Zemble::Object::Create<PipelineResources>();
    resources->SetName("DefaultPipelineResources");
    BuiltinShaders& s = resources->builtinShaders;
    s.blit = Zemble::Ref<Zemble::Shader>(Zemble::Shader::Create("Hidden/Zemble/Copy"));
    s.blendBlit = Zemble::Ref<Zemble::Shader>(Zemble::Shader::Create("Hidden/Zemble/BlendCopy"));
    s.finalBlit = Zemble::Ref<Zemble::Shader>(Zemble::Shader::Create("Hidden/Zemble/FinalBlit"));
    s.copyDepth = Zemble::Ref<Zemble::Shader>(Zemble::Shader::Create("Hidden/Zemble/CopyDepth"));
    s.pbrLit = Zemble::Ref<Zemble::Shader>(Lit());
    // A second call to Lit, so that the two slots hold separate shader objects and a change to one
    // leaves the other alone.
    s.phongLit = Zemble::Ref<Zemble::Shader>(Lit());
    DepthMap::RegisterCopyDepthKernel();
    // The shader is tied to its registered kernel by name: kCopyDepthShader and "CopyDepth" must
    // stay equal to those in RegisterCopyDepthKernel, and ComputeCopy skips its work if it does
    // not find that kernel.
    s.copyDepthCS = Zemble::Ref<Zemble::ComputeShader>(
        Zemble::Object::Create<Zemble::ComputeShader>(std::string(DepthMap::kCopyDepthShader), std::vector<std::string>{"CopyDepth"}));
    PostShaderPrograms::CreateShaders(resources->postShaders);
    return resources;
}

} // namespace Vesk::Rendering::SRP
