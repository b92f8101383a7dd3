#pragma once
// Gives its object a material copied from a template with one main texture, so objects
// authored with different textures can share one template. Built when the component is made
// (and again by each Refresh); the copy is the component's and goes with it.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class BatchRenderer : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(BatchRenderer, Zemble::ScriptBehaviour)
public:
    Zemble::Material* TemplateMaterial() const { return templateMaterial.get(); }
    Zemble::Texture* MainTexture() const { return mainTexture.get(); }
    // Builds the material and hands it to the renderer wrapper, else to the engine renderer;
    // nothing without a template or a texture.
    void Refresh();

    // Serialised.
    Zemble::Ref<Zemble::Material> templateMaterial;
    Zemble::Ref<Zemble::Texture> mainTexture;

protected:
    void Awake() override { Refresh(); }
    void OnDestroy() override;

private:
    Zemble::Ref<Zemble::Material> built_;
};

} // namespace Takrel
