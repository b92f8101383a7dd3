#pragma once
// The selection and order behind DrawRenderers. For each visible renderer and material slot,
// every pass whose light-mode tag is in the drawing settings' list is taken (in list order;
// a pass without the tag answers to the default pass name), when the material's queue is in
// range and the renderer's layer and rendering layers are in the masks. The draws are then
// sorted: sorting layer and order, queue, then by distance (front to back or back to front).
#include <cstdint>
#include <vector>

#include "platform/engine/render/CullingResults.h"
#include "platform/engine/render/DrawingSettings.h"
#include "platform/engine/render/FilteringSettings.h"

namespace Zemble {

class CommandBuffer;
class Material;
class Renderer;

struct RendererDraw {
    Renderer* renderer = nullptr;
    Material* material = nullptr;  // the override when there is one
    int submesh = 0;
    int pass = 0;
    int queue = 0;
    float distanceSqr = 0.0f;
    // The renderer's world bounds as selection found them (lighting reads them again).
    Bounds bounds;
    uint32_t order = 0;  // selection order, the last tie-break
    // The renderer's sorting layer and order, copied at selection so sorting reads no renderer.
    int sortingLayerID = 0;
    int sortingOrder = 0;
};

class RendererDrawing {
public:
    static std::vector<RendererDraw> Select(const CullingResults& results, const DrawingSettings& drawing,
                                            const FilteringSettings& filtering);
    // The same into a list of the caller's (cleared first), whose storage a caller drawing every
    // frame keeps.
    static void Select(const CullingResults& results, const DrawingSettings& drawing, const FilteringSettings& filtering,
                       std::vector<RendererDraw>& into);
    static void Sort(std::vector<RendererDraw>& draws, SortingCriteria criteria);
    // The draws as commands: one DrawMesh each, or instanced runs of identical draws.
    static void Emit(const std::vector<RendererDraw>& draws, const DrawingSettings& drawing, CommandBuffer& into);
};

} // namespace Zemble
