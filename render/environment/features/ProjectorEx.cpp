/*
 * Culls and draws in the same order as Projection, through its static helpers, but sets no matrix
 * on the material. The local corners are computed in the constructor, and Execute refreshes only
 * the transform, the world corners and the planes.
 */
#include "render/environment/features/ProjectorEx.h"

#include "platform/engine/render/CullingParameters.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"

namespace Vesk::Rendering::SRP {

ProjectorEx::ProjectorEx(Zemble::Projector* value) : projector(value), shaderTagIdList(Projection::DefaultTags()) {
    // Later changes to the projector's size or clip planes do not reach these corners, since
    // nothing in this class computes them again.
    if (value) frustumCorners = Projection::FrustumCorners(*value, true);
}

void ProjectorEx::Execute(PassEvent, PipelineContext& context) {
    Zemble::Projector* p = projector.get();
    if (!p || !p->material) return;
    localToWorld = Projection::ProjectorLocalToWorld(*p);
    for (size_t i = 0; i < frustumCorners.size(); ++i) worldCorners[i] = localToWorld.MultiplyPoint3x4(frustumCorners[i]);
    frustumPlanes = Projection::PlanesOf(worldCorners);
    Zemble::CullingParameters parameters;
    if (!Projection::CullingParametersFor(context, frustumPlanes, parameters)) return;
    const Zemble::CullingResults results = context.renderContext->Cull(parameters);
    Projection::DrawWithProjectorMaterial(context, results, *p, shaderTagIdList, isTransparentQueue);
}

} // namespace Vesk::Rendering::SRP
