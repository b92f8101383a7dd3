#pragma once
// Base of the pipeline's resource assets: the default materials and shaders it offers the
// engine, and the rendering-layer names it adds. The base answers none of them.
#include <array>
#include <string>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Shader.h"

namespace Vesk::Rendering::SRP {

class BasePipelineResources : public Zemble::ScriptableObject {
public:
    virtual Zemble::Material* defaultMaterial() const { return nullptr; }
    virtual Zemble::Shader* defaultShader() const { return nullptr; }
    virtual Zemble::Material* defaultUIMaterial() const { return nullptr; }
    virtual Zemble::Material* defaultHUDUIMaterial() const { return nullptr; }
    virtual Zemble::Material* defaultParticleMaterial() const { return nullptr; }
    virtual Zemble::Material* defaultTerrainMaterial() const { return nullptr; }
    virtual Zemble::Shader* terrainDetailGrassShader() const { return nullptr; }
    virtual void FillLayerMaskNames(std::array<std::string, 32>& names) const { (void)names; }
};

} // namespace Vesk::Rendering::SRP
