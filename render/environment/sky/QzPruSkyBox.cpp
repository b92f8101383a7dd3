/*
 * Puts itself in the pipeline's sky slot when enabled, replacing what the slot held, and takes
 * itself out when disabled. The pipeline can then call Draw() to render the dome.
 */
#include "render/environment/sky/QzPruSkyBox.h"

#include "render/environment/sky/SkyDomeMesh.h"
#include "render/environment/sky/SkyDraw.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::QzPruSkyBox, ZEMBLE_FIELD(SkyDome), ZEMBLE_FIELD(_newMaterial))

namespace Vesk::Rendering::Environment {

void QzPruSkyBox::OnEnable() { SRP::Features::Instance().skybox = this; }

void QzPruSkyBox::OnDisable() { SkyDraw::Unregister(this); }

void QzPruSkyBox::Draw(SRP::PipelineContext& context) {
    // Ensure runs first because it is given domeMesh to fill; without a mesh or a material nothing
    // is drawn.
    if (!SkyDomeMesh::Ensure(SkyDome, domeMesh) || !_newMaterial) return;
    SkyDraw::DrawDome(context, domeMesh.get(), _newMaterial.get());
}

} // namespace Vesk::Rendering::Environment
