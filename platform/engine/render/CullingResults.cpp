/*
 * Recycles the list storage of culling results and answers questions about a finished cull,
 * chiefly from where and how wide a directional light's shadow cascade must look. A new result
 * takes emptied lists from the current thread's pools through FromSpares, and the destructor hands
 * them back with their capacity. Cached boxes count only while two epoch numbers still match. The
 * shadow methods take an index into visibleLights, read the gathered casters' current bounds and
 * leave their outputs unwritten when they return false.
 */
#include "platform/engine/render/CullingResults.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/render/Camera.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RendererRegistry.h"
#include "platform/engine/core/Transform.h"

namespace Zemble {

namespace {
// Per thread, never destroyed (results may die late at exit). A few of each are enough: a
// frame holds only a handful of results at once.
constexpr size_t kSpareLists = 8;
struct SpareLists {
    std::vector<std::vector<Renderer*>> renderers;
    std::vector<std::vector<Bounds>> bounds;
    std::vector<std::vector<VisibleLight>> lights;
    std::vector<std::vector<VisibleReflectionProbe>> probes;
    std::vector<std::vector<int>> ints;
};
SpareLists& Spares() {
    thread_local SpareLists* spares = new SpareLists();
    return *spares;
}
template <class T>
void GiveBack(std::vector<std::vector<T>>& spares, std::vector<T>& list) {
    // A list without storage, such as a moved-from one, is not worth a slot. When the pool is full
    // the list is left alone and its own destructor frees it.
    if (list.capacity() == 0 || spares.size() >= kSpareLists) return;
    if (spares.capacity() == 0) spares.reserve(kSpareLists);
    list.clear();
    spares.push_back(std::move(list));
}
template <class T>
void TakeSpare(std::vector<std::vector<T>>& spares, std::vector<T>& list) {
    if (spares.empty()) return;
    list = std::move(spares.back());
    spares.pop_back();
}
} // namespace

CullingResults& CullingResults::operator=(CullingResults&& other) noexcept {
    // A plain vector move would normally free the target's old storage here; swapping keeps it
    // alive in other until that is destroyed.
    if (this == &other) return *this;
    parameters = other.parameters;
    visibleRenderers.swap(other.visibleRenderers);
    visibleBounds.swap(other.visibleBounds);
    boundsPlacementEpoch = other.boundsPlacementEpoch;
    boundsRegistryEpoch = other.boundsRegistryEpoch;
    visibleLights.swap(other.visibleLights);
    visibleReflectionProbes.swap(other.visibleReflectionProbes);
    shadowCasters.swap(other.shadowCasters);
    lightIndexMap_.swap(other.lightIndexMap_);
    mapSet_ = other.mapSet_;
    return *this;
}

CullingResults::~CullingResults() {
    SpareLists& spares = Spares();
    GiveBack(spares.renderers, visibleRenderers);
    GiveBack(spares.renderers, shadowCasters);
    GiveBack(spares.bounds, visibleBounds);
    GiveBack(spares.lights, visibleLights);
    GiveBack(spares.probes, visibleReflectionProbes);
    GiveBack(spares.ints, lightIndexMap_);
}

CullingResults CullingResults::FromSpares(const CullingParameters& parameters) {
    SpareLists& spares = Spares();
    CullingResults results(parameters);
    // Visible renderers and shadow casters draw on one pool, last in first out, so a buffer may
    // change roles from one result to the next. An empty pool leaves the list as constructed.
    TakeSpare(spares.renderers, results.visibleRenderers);
    TakeSpare(spares.renderers, results.shadowCasters);
    TakeSpare(spares.bounds, results.visibleBounds);
    TakeSpare(spares.lights, results.visibleLights);
    TakeSpare(spares.probes, results.visibleReflectionProbes);
    TakeSpare(spares.ints, results.lightIndexMap_);
    return results;
}

bool CullingResults::VisibleBoundsHold() const {
    return boundsPlacementEpoch == Transform::PlacementEpoch() && boundsRegistryEpoch == RendererRegistry::epoch();
}

Bounds CullingResults::VisibleBounds(size_t index) const {
    // The size check covers results without cached boxes. The fallback has no such check, so index
    // must lie within visibleRenderers.
    if (index < visibleBounds.size() && VisibleBoundsHold()) return visibleBounds[index];
    return visibleRenderers[index]->bounds();
}

std::vector<int> CullingResults::GetLightIndexMap() const {
    if (mapSet_) return lightIndexMap_;
    std::vector<int> map(visibleLights.size());
    std::iota(map.begin(), map.end(), 0);
    return map;
}

bool CullingResults::SetLightIndexMap(const std::vector<int>& map) {
    // A refused map leaves the previous one, or the default numbering, in force.
    if (map.size() != visibleLights.size()) return false;
    lightIndexMap_ = map;
    mapSet_ = true;
    return true;
}

bool CullingResults::GetShadowCasterBounds(int visibleLightIndex, Bounds& bounds) const {
    if (visibleLightIndex < 0 || static_cast<size_t>(visibleLightIndex) >= visibleLights.size()) return false;
    const Light* light = visibleLights[static_cast<size_t>(visibleLightIndex)].light;
    if (!light || light->shadows == LightShadows::None) return false;
    bool any = false;
    for (Renderer* r : shadowCasters) {
        // A layer outside 0..31 (scripts set any number) is in no mask.
        const int layer = r->gameObject()->layer();
        // The range test must come first, because shifting a 32-bit value by a negative amount or
        // by 32 or more is undefined.
        if (layer < 0 || layer >= 32 || !(static_cast<unsigned>(light->cullingMask) & (1u << layer))) continue;
        Bounds b = r->bounds();
        // The first caster replaces whatever the caller passed in; encapsulating straight away
        // would stretch the result to the caller's old box.
        if (!any) bounds = b;
        else bounds.Encapsulate(b);
        any = true;
    }
    return any;
}

bool CullingResults::ComputeDirectionalShadowCascade(int visibleLightIndex, int cascade, int count, const Vector3& splitRatios,
                                                     int resolution, float nearPlaneOffset, Matrix4x4& view,
                                                     Matrix4x4& projection, ShadowSplitData& split) const {
    if (visibleLightIndex < 0 || static_cast<size_t>(visibleLightIndex) >= visibleLights.size()) return false;
    const VisibleLight& light = visibleLights[static_cast<size_t>(visibleLightIndex)];
    const Camera* camera = parameters.camera;
    if (light.lightType != LightType::Directional || !camera || count < 1 || count > 4 || cascade < 0 || cascade >= count)
        return false;

    // The slice's near and far distances.
    float shadowFar = std::min(parameters.shadowDistance, camera->farClipPlane);
    float ratios[5] = {0.0f, splitRatios.x, splitRatios.y, splitRatios.z, 1.0f};
    // Ends the last slice at the full distance whatever the unused split ratios hold. With count
    // 2, a first ratio of 0.25 and shadowFar 40, cascade 0 runs from the near plane to 10 and
    // cascade 1 from 10 to 40. Count is at most 4, so the index stays inside the array.
    ratios[count] = 1.0f;
    float sliceNear = cascade == 0 ? camera->nearClipPlane : std::max(camera->nearClipPlane, ratios[cascade] * shadowFar);
    float sliceFar = std::max(sliceNear, ratios[cascade + 1] * shadowFar);

    Matrix4x4 cameraToWorld = parameters.worldToCamera.inverse();
    Vector3 corners[8];
    auto nearCorners = camera->CalculateFrustumCorners(Rect(0, 0, 1, 1), sliceNear);
    auto farCorners = camera->CalculateFrustumCorners(Rect(0, 0, 1, 1), sliceFar);
    for (int i = 0; i < 4; ++i) {
        corners[i] = cameraToWorld.MultiplyPoint3x4(nearCorners[static_cast<size_t>(i)]);
        corners[i + 4] = cameraToWorld.MultiplyPoint3x4(farCorners[static_cast<size_t>(i)]);
    }
    Vector3 centre;
    for (const Vector3& c : corners) centre += c;
    centre = centre / 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Vector3::Distance(c, centre));
    // Rounded up so the sphere keeps its size as the camera turns (no size shimmer).
    radius = std::ceil(radius * 16.0f) / 16.0f;

    // The light's axes; it shines along its +z.
    const Matrix4x4& l2w = light.localToWorldMatrix;
    Vector3 forward = Vector3(l2w.m02, l2w.m12, l2w.m22).normalized();
    Vector3 up = Vector3(l2w.m01, l2w.m11, l2w.m21).normalized();
    // Normalising drops the light's scale, and the two cross products make the axes exactly
    // perpendicular, which the dot-product projections and the view matrix below rely on.
    Vector3 right = Vector3::Cross(up, forward).normalized();
    up = Vector3::Cross(forward, right);

    // Snap the centre across the light to whole texels; the sphere grows by the most the snap
    // can move it (under 1.5 texels, diagonally), so it still holds the slice.
    if (resolution > 3) radius = radius / (1.0f - 3.0f / static_cast<float>(resolution));
    // For example, resolution 300 turns a radius of 9.9 into 9.9 / 0.99 = 10. A texel is then 20 /
    // 300, and 1.5 of them are 0.1, which leaves the 9.9 needed. A resolution of zero or less
    // gives no texel size and skips the snap.
    float texel = resolution > 0 ? 2.0f * radius / static_cast<float>(resolution) : 0.0f;
    if (texel > 0.0f) {
        float x = Vector3::Dot(centre, right), y = Vector3::Dot(centre, up), z = Vector3::Dot(centre, forward);
        // Rounds down, also below zero: with a texel of 0.5, 3.7 becomes 3.5 and -0.2 becomes
        // -0.5. Depth z is left unsnapped, since moving along the light does not shift the texel
        // grid.
        x = std::floor(x / texel) * texel;
        y = std::floor(y / texel) * texel;
        centre = right * x + up * y + forward * z;
    }

    // Back far enough towards the light to take in every caster whose shadow can fall in the column.
    float back = radius;
    for (Renderer* r : shadowCasters) {
        Bounds b = r->bounds();
        Vector3 d = b.center - centre;
        // Half the box's width measured along the light's right axis. Extents of 1 on each axis
        // and right = (0.6, 0, 0.8) give 0.6 + 0.8 = 1.4.
        float reach = std::abs(right.x) * b.extents.x + std::abs(right.y) * b.extents.y + std::abs(right.z) * b.extents.z;
        float reachUp = std::abs(up.x) * b.extents.x + std::abs(up.y) * b.extents.y + std::abs(up.z) * b.extents.z;
        if (std::abs(Vector3::Dot(d, right)) > radius + reach || std::abs(Vector3::Dot(d, up)) > radius + reachUp) continue;
        float along = std::abs(forward.x) * b.extents.x + std::abs(forward.y) * b.extents.y + std::abs(forward.z) * b.extents.z;
        // Distance from the centre to the box's end nearest the light: a caster 30 units towards
        // the light with a half-depth of 2 needs 32. Casters on the far side cannot lower it below
        // the radius.
        back = std::max(back, -Vector3::Dot(d, forward) + along);
    }
    // Kept above zero so that the near plane, set at half this offset, lies in front of the eye
    // and still before the nearest caster.
    float nearOffset = std::max(nearPlaneOffset, 0.01f);
    Vector3 eye = centre - forward * (back + nearOffset);

    // World to light view: the light's axes, looking down -z as cameras do.
    Matrix4x4 w2l = Matrix4x4::identity;
    // Each row's last entry moves the eye to the origin. The forward row is negated as a whole, so
    // its offset is positive.
    w2l.SetRow(0, Vector4(right.x, right.y, right.z, -Vector3::Dot(right, eye)));
    w2l.SetRow(1, Vector4(up.x, up.y, up.z, -Vector3::Dot(up, eye)));
    w2l.SetRow(2, Vector4(-forward.x, -forward.y, -forward.z, Vector3::Dot(forward, eye)));
    w2l.SetRow(3, Vector4(0, 0, 0, 1));
    view = w2l;
    float farDistance = back + nearOffset + radius;
    projection = Matrix4x4::Ortho(-radius, radius, -radius, radius, nearOffset * 0.5f, farDistance);
    split.cullingSphere = Vector4(centre.x, centre.y, centre.z, radius);
    split.shadowCascadeBlendCullingFactor = 1.0f;
    return true;
}

} // namespace Zemble
