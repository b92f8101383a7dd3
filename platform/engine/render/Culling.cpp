#include "platform/engine/render/Culling.h"


#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Float4.h"
#include "platform/engine/math/GeometryUtility.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RendererRegistry.h"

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

// Scratch kept between culls so steady frames allocate nothing for the box tests.
std::vector<uint8_t>& InsideScratch() {
    static std::vector<uint8_t> inside;
    return inside;
}
std::vector<uint32_t>& PickedScratch() {
    static std::vector<uint32_t> picked;
    return picked;
}

static_assert(sizeof(Bounds) == 6 * sizeof(float), "boxes are read as six packed floats");

// Calls take(i) for each box i that comes within sqrt(radiusSqr) of the point. Four boxes a
// step, one vector per component as the frustum test reads them; most steps find none near, so
// the per-box work is skipped there.
template <class Take>
void ForBoxesNear(const Bounds* boxes, size_t count, const Vector3& point, float radiusSqr, Take take) {
    const float* floats = reinterpret_cast<const float*>(boxes);
    const Float4 zero, px(point.x), py(point.y), pz(point.z), r2(radiusSqr);
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Float4 f[6];
        Float4::LoadFields6(floats + i * 6, f);
        // How far outside the box on each axis, never below zero (NaN counts as zero).
        Float4 dx = Float4::Max(Float4::Abs(f[0] - px) - f[3], zero);
        Float4 dy = Float4::Max(Float4::Abs(f[1] - py) - f[4], zero);
        Float4 dz = Float4::Max(Float4::Abs(f[2] - pz) - f[5], zero);
        const int in = Float4::Bits(dx * dx + dy * dy + dz * dz <= r2);
        if (!in) continue;
        for (int k = 0; k < 4; ++k)
            if ((in >> k) & 1) take(i + static_cast<size_t>(k));
    }
    for (; i < count; ++i)
        if (boxes[i].SqrDistance(point) <= radiusSqr) take(i);
}
} // namespace

void Culling::RaisePreCull(Camera* camera) {
    if (!camera) return;
    // Cameras mostly have no scripts: asked by registered type first, without a cast per component.
    if (!camera->gameObject()->GetComponent(ScriptBehaviour::StaticType())) return;
    std::vector<Ref<ScriptBehaviour>> behaviours;
    for (ScriptBehaviour* behaviour : camera->gameObject()->GetComponents<ScriptBehaviour>()) behaviours.emplace_back(behaviour);
    for (const Ref<ScriptBehaviour>& b : behaviours)
        if (ScriptBehaviour* live = b.get(); live && live->isActiveAndEnabled()) live->OnPreCull();
}

CullingResults Culling::Cull(const CullingParameters& parameters) {
    RaisePreCull(parameters.camera);
    CullingResults results = CullingResults::FromSpares(parameters);

    // Everything here reads the registry's flat arrays; a renderer's own memory is touched
    // only for its scripts' notice. The loops below go through plain pointers: their byte
    // stores (the seen marks) could alias the lists' own pointers as far as the compiler knows.
    RendererRegistry::Refresh();
    const std::vector<Renderer*>& all = RendererRegistry::renderers();
    const std::vector<Bounds>& boxes = RendererRegistry::bounds();
    const std::vector<uint32_t>& layers = RendererRegistry::layerBits();
    const std::vector<uint8_t>& flags = RendererRegistry::flags();
    std::vector<uint8_t>& inside = InsideScratch();
    const size_t n = all.size();
    inside.resize(n);
    size_t count = GeometryUtility::TestPlanesAABB(parameters.planes.data(), parameters.planes.size(), boxes.data(), n,
                                                   inside.data());
    const uint32_t mask = static_cast<uint32_t>(parameters.cullingMask);
    const uint8_t* const insideOf = inside.data();
    const uint32_t* const layerOf = layers.data();
    // Written without branches on the (unpredictable) test results: every candidate's index
    // is stored, and the count moves on only for those taken (one spare slot for the last).
    std::vector<uint32_t>& picked = PickedScratch();
    picked.resize(count + 1);
    uint32_t* const slot = picked.data();
    size_t taken = 0;
    for (size_t i = 0; i < n; ++i) {
        slot[taken] = static_cast<uint32_t>(i);
        taken += insideOf[i] & ((layerOf[i] & mask) != 0);
    }
    results.visibleRenderers.resize(taken);
    results.visibleBounds.resize(taken);
    // Taken before the scripts below run: one that moves something makes the bounds stale.
    results.boundsPlacementEpoch = Transform::PlacementEpoch();
    results.boundsRegistryEpoch = RendererRegistry::epoch();
    {
        Renderer* const* const from = all.data();
        const Bounds* const boxOf = boxes.data();
        uint8_t* const seen = RendererRegistry::seen().data();
        Renderer** const visible = results.visibleRenderers.data();
        Bounds* const visibleBox = results.visibleBounds.data();
        for (size_t k = 0; k < taken; ++k) {
            const uint32_t i = slot[k];
            visible[k] = from[i];
            visibleBox[k] = boxOf[i];
            seen[i] = 1;
        }
    }
    std::vector<size_t> withScripts;
    if (RendererRegistry::anyScripts()) {
        for (size_t k = 0; k < taken; ++k)
            if (flags[slot[k]] & RendererRegistry::HasScripts) withScripts.push_back(slot[k]);
    }
    // Shadow casters, seen or not: boxes within the shadow distance of the camera.
    if (parameters.cullingOptions & CullingOptions::ShadowCasters) {
        ForBoxesNear(boxes.data(), n, parameters.position, parameters.shadowDistance * parameters.shadowDistance, [&](size_t i) {
            if ((flags[i] & RendererRegistry::CastsShadows) && (layers[i] & mask)) results.shadowCasters.push_back(all[i]);
        });
    }

    // The scripts of seen renderers, with the culling camera as the current one. A script may
    // change the scene here (a nested camera render among others): the list is fixed already.
    if (!withScripts.empty()) {
        std::vector<Ref<Renderer>> notify;
        notify.reserve(withScripts.size());
        for (size_t i : withScripts) notify.emplace_back(all[i]);
        // By handle: a script may destroy the camera that was current.
        const Ref<Camera> previous(Camera::current());
        if (parameters.camera) Camera::SetCurrent(parameters.camera);
        for (const Ref<Renderer>& r : notify)
            if (Renderer* live = r.get()) NotifyWillRender(live, parameters.camera);
        Camera::SetCurrent(previous.get());
    }

    if (parameters.cullingOptions & CullingOptions::NeedsLighting) {
        for (Light* light : Light::liveLights()) {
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
    }

    if (parameters.cullingOptions & CullingOptions::NeedsReflectionProbes) {
        for (ReflectionProbe* probe : ReflectionProbe::liveProbes()) {
            if (!probe->isActiveAndEnabled() || !InMask(parameters.cullingMask, probe->gameObject()->layer())) continue;
            Bounds b = probe->bounds();
            if (!GeometryUtility::TestPlanesAABB(parameters.planes, b)) continue;
            VisibleReflectionProbe v;
            v.reflectionProbe = probe;
            v.texture = probe->texture.get();
            v.hdrData = probe->textureHDRDecodeValues;
            v.bounds = b;
            v.center = probe->transform()->position();
            v.importance = probe->importance;
            v.blendDistance = probe->blendDistance;
            v.isBoxProjection = probe->boxProjection;
            results.visibleReflectionProbes.push_back(v);
        }
    }
    std::stable_sort(results.visibleReflectionProbes.begin(), results.visibleReflectionProbes.end(),
                     [](const VisibleReflectionProbe& a, const VisibleReflectionProbe& b) {
                         if (a.importance != b.importance) return a.importance > b.importance;
                         Vector3 sa = a.bounds.extents, sb = b.bounds.extents;
                         return sa.x * sa.y * sa.z < sb.x * sb.y * sb.z;
                     });
    return results;
}

} // namespace Zemble
