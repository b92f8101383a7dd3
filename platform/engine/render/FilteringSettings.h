/*
 * Plain value types that narrow a draw by queue, layer and rendering layer; the defaults take
 * queues 0 to 5000 and set every mask bit.
 */
#pragma once
// Which renderers DrawRenderers takes: render-queue range, layer mask and rendering-layer mask.
#include <cstdint>

namespace Zemble {

struct RenderQueueRange {
    int lowerBound = 0;
    int upperBound = 5000;
    static RenderQueueRange all() { return {0, 5000}; }
    // The two ranges meet without overlap: queue 2500 is opaque, 2501 is transparent.
    static RenderQueueRange opaque() { return {0, 2500}; }
    static RenderQueueRange transparent() { return {2501, 5000}; }
    // Both ends are included; a range with lowerBound above upperBound contains nothing.
    bool Contains(int queue) const { return queue >= lowerBound && queue <= upperBound; }
};

struct FilteringSettings {
    RenderQueueRange renderQueueRange = RenderQueueRange::all();
    int layerMask = -1;
    uint32_t renderingLayerMask = 0xffffffffu;
    bool excludeMotionVectorObjects = false;

    FilteringSettings() = default;
    explicit FilteringSettings(RenderQueueRange range, int layers = -1, uint32_t renderingLayers = 0xffffffffu)
        : renderQueueRange(range), layerMask(layers), renderingLayerMask(renderingLayers) {}
};

} // namespace Zemble
