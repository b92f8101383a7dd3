#pragma once
// RenderPipelineAsset: the data asset a pipeline is made from, with the materials and
// shaders the pipeline offers by default and the names of its rendering layers.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/render/RenderPipeline.h"

namespace Zemble {

class Material;
class Shader;

class RenderPipelineAsset : public ScriptableObject {
public:
    virtual std::unique_ptr<RenderPipeline> CreatePipeline() = 0;
    virtual Material* defaultMaterial() const { return nullptr; }
    virtual Shader* defaultShader() const { return nullptr; }
    virtual Material* defaultParticleMaterial() const { return nullptr; }
    virtual Material* defaultUIMaterial() const { return nullptr; }
    virtual std::vector<std::string> renderingLayerMaskNames() const { return {}; }
};

} // namespace Zemble
