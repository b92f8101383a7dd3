/*
 * Turns a projector into a frustum, culls the scene against it and redraws what remains with the
 * projector's material. SetProjector computes the local corners and the projection matrix; each
 * Execute then moves the corners to world space, builds planes from them, culls and draws. Later
 * changes to the projector's angle, size or clip planes therefore need another UpdateFrustum. The
 * static helpers hold no state, and ProjectorEx uses them too.
 */
#include "render/environment/features/Projection.h"

#include <cmath>

#include "platform/engine/assets/Shader.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CullingParameters.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"
#include "platform/engine/render/RenderContext.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/settings/PipelineEnums.h"
#include "render/pipeline/frame/RenderPipelineUtil.h"

namespace Vesk::Rendering::SRP {

using Zemble::Matrix4x4;
using Zemble::Vector3;

Projection::Projection() : projectionMatrixId(Zemble::Shader::PropertyToID("_ProjectionMatrix")) {}

std::vector<Zemble::ShaderTagId> Projection::DefaultTags() {
    return {Zemble::ShaderTagId("Forward"), Zemble::ShaderTagId("SRPDefaultUnlit")};
}

void Projection::SetProjector(Zemble::Projector* value) {
    // Tags put in the list beforehand are kept; the defaults fill only an empty list.
    if (shaderTagIdList.empty()) shaderTagIdList = DefaultTags();
    projector = value;
    UpdateFrustum();
}

Projection::Corners Projection::FrustumCorners(const Zemble::Projector& p, bool orthographic) {
    const float n = p.nearClipPlane, f = p.farClipPlane;
    float h, w, H, W;
    if (orthographic) {
        h = H = p.orthographicSize;
        w = W = p.orthographicSize * p.aspectRatio;
    } else {
        // The field of view is the full vertical angle in degrees, so dividing by 360 gives half
        // of it in radians: 60 becomes 0.524, or 30 degrees. With a near distance of 1, h is then
        // 0.577.
        const float halfAngle = p.fieldOfView * Zemble::Mathf::PI / 360.0f;
        h = n * std::tan(halfAngle);
        w = h * p.aspectRatio;
        H = f * std::tan(halfAngle);
        W = H * p.aspectRatio;
    }
    return {Vector3(-w, -h, n), Vector3(-w, h, n), Vector3(w, -h, n), Vector3(w, h, n),
            Vector3(-W, -H, f), Vector3(-W, H, f), Vector3(W, -H, f), Vector3(W, H, f)};
}

void Projection::UpdateFrustum() {
    Zemble::Projector* p = projector.get();
    if (!p) return;
    frustumCorners = FrustumCorners(*p, p->orthographic);
    UpdateProjectionMatrix();
}

void Projection::UpdateProjectionMatrix() {
    Zemble::Projector* p = projector.get();
    if (!p) return;
    const float n = p->nearClipPlane, f = p->farClipPlane;
    const float size = p->orthographicSize, aspect = p->aspectRatio;
    // The orthographic extents go in swapped, so P.m00 and P.m11 come out negative and the -0.5
    // factor below makes them positive. The perspective matrix keeps them positive, but its w is
    // -z for points in front of the projector, so there the divide by w turns the sign.
    const Matrix4x4 P = p->orthographic ? Matrix4x4::Ortho(size * aspect, -size * aspect, size, -size, n, f)
                                        : Matrix4x4::Perspective(p->fieldOfView, aspect, n, f);
    Matrix4x4 m = P;
    // Maps x and y from [-1, 1] to [0, 1] by adding half of the w row. With orthographic size 5
    // and aspect 2, P.m00 is -0.1, so m00 is 0.05 and m03 is 0.5: x = -10 gives 0 and x = 10 gives
    // 1.
    m.m00 = -0.5f * P.m00;
    m.m02 = P.m02 + 0.5f * P.m32;
    m.m03 = P.m03 + 0.5f * P.m33;
    m.m11 = -0.5f * P.m11;
    m.m12 = P.m12 + 0.5f * P.m32;
    m.m13 = P.m13 + 0.5f * P.m33;
    // Depth becomes (z - n) / (f - n) before any divide by w: with n = 1 and f = 11, z = 6 gives
    // 0.5.
    m.m22 = 1.0f / (f - n);
    m.m23 = -n / (f - n);
    projectionMatrix = m;
}

Matrix4x4 Projection::ProjectorLocalToWorld(const Zemble::Projector& p) {
    const Zemble::Transform* t = p.transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3(1, 1, 1));
}

Projection::Planes Projection::PlanesOf(const Corners& c) {
    // The order of the three corners decides which side a plane faces, and swapping two of them
    // would cull the inside. For the left plane, c0 to c1 runs along +y and c0 to c4 along +z in a
    // box, so their cross product points to +x, inwards.
    return {Zemble::Plane(c[0], c[1], c[4]), Zemble::Plane(c[3], c[2], c[7]), Zemble::Plane(c[2], c[0], c[6]),
            Zemble::Plane(c[1], c[3], c[5]), Zemble::Plane(c[0], c[2], c[1]), Zemble::Plane(c[4], c[5], c[6])};
}

void Projection::SetupCullingParameters() {
    // The projector must be set, which Execute checks first. DrawReceivers later reuses this
    // localToWorld, so it has to run after this method.
    localToWorld = ProjectorLocalToWorld(*projector);
    for (size_t i = 0; i < frustumCorners.size(); ++i) worldCorners[i] = localToWorld.MultiplyPoint3x4(frustumCorners[i]);
    frustumPlanes = PlanesOf(worldCorners);
}

bool Projection::CullingParametersFor(PipelineContext& context, const Planes& planes, Zemble::CullingParameters& out) {
    if (!context.camera.get() || !context.renderContext || !context.camera->TryGetCullingParameters(out)) return false;
    out.cullingOptions = Zemble::CullingOptions::None;
    // The camera fills the whole structure first, so the projector's planes must be written after
    // that call or they would be overwritten.
    out.planes = planes;
    return true;
}

void Projection::Execute(PassEvent, PipelineContext& context) {
    Zemble::Projector* p = projector.get();
    if (!p || !p->material) return;
    SetupCullingParameters();
    Zemble::CullingParameters parameters;
    if (!CullingParametersFor(context, frustumPlanes, parameters)) return;
    const Zemble::CullingResults results = context.renderContext->Cull(parameters);
    DrawReceivers(context, results);
}

void Projection::DrawWithProjectorMaterial(PipelineContext& context, const Zemble::CullingResults& results,
                                           Zemble::Projector& p, std::vector<Zemble::ShaderTagId>& tags,
                                           bool transparentQueue) {
    if (!context.renderContext || tags.empty()) return;
    const auto range = transparentQueue ? Zemble::RenderQueueRange::transparent() : Zemble::RenderQueueRange::opaque();
    // The projector lists layers to skip while the filter wants layers to draw, hence the
    // complement: ignoreLayers 0 lets every layer through.
    const auto filtering =
        RenderPipelineUtil::CreateFilteringSettings(context, range, ~p.ignoreLayers, int32_t(RenderingLayerMask::Default));
    const auto sorting = transparentQueue ? Zemble::SortingCriteria::CommonTransparent : Zemble::SortingCriteria::CommonOpaque;
    Zemble::DrawingSettings drawing = RenderPipelineUtil::CreateDrawingSettings(context, tags, sorting, true);
    drawing.perObjectData = 0;
    drawing.overrideMaterial = p.material.get();
    drawing.overrideMaterialPassIndex = 0;
    context.renderContext->DrawRenderers(results, drawing, filtering);
}

void Projection::DrawReceivers(PipelineContext& context, const Zemble::CullingResults& results) {
    Zemble::Projector* p = projector.get();
    if (!p || !p->material) return;
    // The inverse takes a world position into projector space before the projection applies. The
    // matrix is set ahead of the isDrawReceiver test, so the material stays up to date even when
    // nothing is drawn here.
    p->material->SetMatrix(projectionMatrixId, projectionMatrix * localToWorld.inverse());
    if (!isDrawReceiver) return;
    DrawWithProjectorMaterial(context, results, *p, shaderTagIdList, isTransparentQueue);
}

} // namespace Vesk::Rendering::SRP
