#include "platform/engine/render/Culling.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"

namespace Zemble {
namespace {
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

bool SphereInside(const std::array<Plane, 6>& planes, const Vector3& centre, float radius) {
    for (const Plane& p : planes)
        if (p.GetDistanceToPoint(centre) < -radius) return false;
    return true;
}

void NotifyWillRender(Renderer* renderer, const Camera* camera) {
    if (!renderer->ShouldNotifyWillRender(camera ? camera->GetInstanceID() : 0, Time::frameCount())) return;
    for (ScriptBehaviour* behaviour : renderer->gameObject()->GetComponents<ScriptBehaviour>())
        if (behaviour->isActiveAndEnabled()) behaviour->OnWillRenderObject();
}
} // namespace

CullingResults Culling::Cull(const CullingParameters& parameters) {
    CullingResults results;
    results.parameters = parameters;

    std::vector<Renderer*> candidates;
    std::vector<Bounds> boxes;
    std::vector<Renderer*> all = Object::FindObjectsOfType<Renderer>();
    candidates.reserve(all.size());
    boxes.reserve(all.size());
    float shadowDistanceSqr = parameters.shadowDistance * parameters.shadowDistance;
    for (Renderer* r : all) {
        if (!r->isActiveAndEnabled() || r->forceRenderingOff) continue;
        if (!InMask(parameters.cullingMask, r->gameObject()->layer())) continue;
        Bounds b = r->bounds();
        if (r->shadowCastingMode != ShadowCastingMode::Off && b.SqrDistance(parameters.position) <= shadowDistanceSqr)
            results.shadowCasters.push_back(r);
        candidates.push_back(r);
        boxes.push_back(b);
    }
    std::vector<uint8_t> inside(boxes.size());
    GeometryUtility::TestPlanesAABB(parameters.planes.data(), parameters.planes.size(), boxes.data(), boxes.size(),
                                    inside.data());
    for (size_t i = 0; i < candidates.size(); ++i)
        if (inside[i]) results.visibleRenderers.push_back(candidates[i]);

    // The scripts of seen renderers, with the culling camera as the current one.
    Camera* previous = Camera::current();
    if (parameters.camera) Camera::SetCurrent(parameters.camera);
    for (Renderer* r : results.visibleRenderers) {
        r->MarkSeen();
        NotifyWillRender(r, parameters.camera);
    }
    Camera::SetCurrent(previous);

    for (Light* light : Object::FindObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled() || !InMask(parameters.cullingMask, light->gameObject()->layer())) continue;
        Vector3 position = light->transform()->position();
        if (light->type != LightType::Directional && !SphereInside(parameters.planes, position, light->range)) continue;
        VisibleLight v;
        v.light = light;
        v.lightType = light->type;
        v.finalColor = light->finalColor();
        v.localToWorldMatrix = light->transform()->localToWorldMatrix();
        v.range = light->range;
        v.spotAngle = light->spotAngle;
        results.visibleLights.push_back(v);
    }
    return results;
}

} // namespace Zemble
