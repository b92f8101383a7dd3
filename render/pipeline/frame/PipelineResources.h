#pragma once
// The pipeline's built-in shaders, materials and textures, in groups. The passes take them
// through the context's builtinResources. Answers none of the default properties itself.
#include <string>
#include <vector>

#include "platform/engine/assets/ComputeShader.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "render/pipeline/frame/BasePipelineResources.h"

namespace Vesk::Rendering::SRP {

class PipelineResources : public BasePipelineResources {
public:
    struct BuiltinShaders {
        Zemble::Ref<Zemble::Shader> pbrLit, phongLit, blit, blendBlit, finalBlit, copyDepth;
        Zemble::Ref<Zemble::ComputeShader> copyDepthCS;
    };
    struct DefaultMaterials {
        Zemble::Ref<Zemble::Material> pbrLit, phongLit, particle, terrainPbrLit, uiDefault, uiHUDDefault;
    };
    struct FeatureMaterials {
        Zemble::Ref<Zemble::Material> blur, lensFlare, hightFog, ssao;
    };
    struct PostShaders {
        Zemble::Ref<Zemble::Shader> bloom, depthOfField, colorLut, antiAliasing, uber, ambientOcclusion;
    };
    struct PostTextures {
        Zemble::Ref<Zemble::Texture> smaaAreaTex, smaaSearchTex;
    };
    struct TerrainShaders {
        Zemble::Ref<Zemble::Shader> grass;
    };

    BuiltinShaders builtinShaders;
    DefaultMaterials defaultMaterials;
    FeatureMaterials featureMaterials;
    PostShaders postShaders;
    PostTextures postTextures;
    TerrainShaders terrainShaders;
    std::vector<std::string> renderingLayerMaskNames;

    // The resources of the default asset: the built-in shaders bound to the engine's
    // reference programs, and the depth-copy compute shader with its kernel registered. Made
    // with the passes whose programs they carry (passes/DefaultPipelineResources.cpp).
    static PipelineResources* CreateDefault();
};

} // namespace Vesk::Rendering::SRP
