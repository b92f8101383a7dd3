#pragma once
// RendererRegistry: the live renderers (enabled, on an active object in a loaded scene) in the
// order they became live, with what culling needs of each kept in flat arrays (world bounds,
// layer bit, switches), so a cull tests them without touching the renderers. The arrays are
// refreshed at the first cull of each frame and whenever a transform moved, a layer changed,
// a renderer joined or left, or local bounds were set; between those, culls reuse them. So
// forceRenderingOff and shadowCastingMode count from the next refresh (set them before the
// frame renders, as Update does).
//
// Whether a camera saw a renderer this frame is kept here too, until the frame's end turns it
// into the renderer's isVisible.
#include <cstdint>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"

namespace Zemble {

class Renderer;

class RendererRegistry {
public:
    enum Flag : uint8_t { ForcedOff = 1, CastsShadows = 2, HasScripts = 4 };

    static void Add(Renderer* renderer);
    static void Remove(Renderer* renderer);
    // Something a renderer's bounds depend on changed (its local bounds, its mesh).
    static void Invalidate();
    // Moves on whenever a renderer joins or leaves or Invalidate is called, so bounds taken
    // from the arrays can tell they may be out of date.
    static unsigned long long epoch();

    // Brings the arrays up to date. They line up: renderer i has bounds[i], layerBits[i] ...
    static void Refresh();
    static const std::vector<Renderer*>& renderers();
    static const std::vector<Bounds>& bounds();
    // 1 << layer (0 for a layer outside 0..31, and for a renderer forced off).
    static const std::vector<uint32_t>& layerBits();
    static const std::vector<uint8_t>& flags();
    // Whether any renderer has the HasScripts flag.
    static bool anyScripts();
    // Seen marks of this frame, by index; cleared by TakeSeen.
    static std::vector<uint8_t>& seen();

    // The frame's end: every renderer that is or was live this frame, with whether it was
    // seen; the marks and the departed list are emptied.
    struct Visibility {
        Ref<Renderer> renderer;
        bool seen;
    };
    static std::vector<Visibility> TakeVisibility();
};

} // namespace Zemble
