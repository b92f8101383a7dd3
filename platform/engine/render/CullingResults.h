#pragma once
// What Cull found for one camera: the visible renderers, lights and reflection probes, the
// map from visible lights to the indices shaders see, and where shadow casters are.
#include <vector>

#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/CullingParameters.h"
#include "platform/engine/render/ReflectionProbe.h"
#include "platform/engine/render/ShadowSplitData.h"
#include "platform/engine/render/VisibleLight.h"

namespace Zemble {

class Renderer;

class CullingResults {
public:
    // Results are made and dropped once or more per camera: their lists' storage goes back
    // to the thread's spares when they die and comes from there when Cull fills new ones, so
    // a steady frame allocates nothing for them. A move assignment swaps, so the old lists
    // die with the moved-from results (and go to the spares).
    CullingResults() = default;
    CullingResults(const CullingResults&) = default;
    CullingResults& operator=(const CullingResults&) = default;
    CullingResults(CullingResults&&) noexcept = default;
    CullingResults& operator=(CullingResults&& other) noexcept;
    ~CullingResults();
    // Empty results of these parameters whose lists have storage that earlier results gave back.
    static CullingResults FromSpares(const CullingParameters& parameters);

    CullingParameters parameters;
    std::vector<Renderer*> visibleRenderers;
    // The world bounds culling tested, lined up with visibleRenderers (empty in results made
    // by hand). They stand for the renderers' bounds only while nothing moved since the cull.
    std::vector<Bounds> visibleBounds;
    unsigned long long boundsPlacementEpoch = 0;
    unsigned long long boundsRegistryEpoch = 0;
    // The bounds of visibleRenderers[index]: those of the cull while they still hold, else
    // the renderer's own.
    Bounds VisibleBounds(size_t index) const;
    // Whether visibleBounds still stand for their renderers' bounds (nothing moved since the cull).
    bool VisibleBoundsHold() const;
    std::vector<VisibleLight> visibleLights;
    // Probes whose box touches the view, higher importance first, then the smaller box.
    std::vector<VisibleReflectionProbe> visibleReflectionProbes;
    // Renderers within the shadow distance that cast shadows, whether seen or not.
    std::vector<Renderer*> shadowCasters;

    // One entry per visible light: the index shaders get for it, -1 for none. Starts as 0, 1, ...
    std::vector<int> GetLightIndexMap() const;
    // A map of another length is refused.
    bool SetLightIndexMap(const std::vector<int>& map);
    // The union of the shadow casters' bounds; false when the light casts none on them.
    bool GetShadowCasterBounds(int visibleLightIndex, Bounds& bounds) const;
    // Fits cascade `cascade` of `count` of a directional light to its slice of the view: the
    // slices end at the split ratios (x, y, z) of the shadow distance, the last at the distance.
    // The view looks along the light from far enough back to take in every caster; the
    // orthographic projection spans the slice's bounding sphere, moved in whole shadow-map
    // texels so edges do not shimmer. False for a light that is not directional or has no camera.
    bool ComputeDirectionalShadowCascade(int visibleLightIndex, int cascade, int count, const Vector3& splitRatios,
                                         int resolution, float nearPlaneOffset, Matrix4x4& view, Matrix4x4& projection,
                                         ShadowSplitData& split) const;

private:
    // Built with its parameters: culling fills results often enough that making the default
    // parameters only to overwrite them shows.
    explicit CullingResults(const CullingParameters& cullingParameters) : parameters(cullingParameters) {}

    std::vector<int> lightIndexMap_;
    bool mapSet_ = false;
};

} // namespace Zemble
