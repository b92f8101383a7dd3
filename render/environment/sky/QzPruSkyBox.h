#pragma once
// A custom sky that draws the mesh of a sky-dome object with one material; registered as the
// pipeline's sky while enabled.
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "render/pipeline/frame/ISkybox.h"

namespace Vesk::Rendering::Environment {

class QzPruSkyBox : public Zemble::ScriptBehaviour, public SRP::ISkybox {
    ZEMBLE_COMPONENT(QzPruSkyBox, Zemble::ScriptBehaviour)
public:
    // Serialised.
    Zemble::Ref<Zemble::GameObject> SkyDome;
    Zemble::Ref<Zemble::Material> _newMaterial;
    Zemble::Ref<Zemble::Mesh> domeMesh;

    void Draw(SRP::PipelineContext& context) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Vesk::Rendering::Environment
