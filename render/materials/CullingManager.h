#pragma once
// Hides, for one camera's rendering, every registered renderer wrapper none of whose custom
// boxes lies in that camera's view, and shows them again after the camera has rendered. The
// wrappers register themselves while they are enabled and have boxes. Main thread only.
//
// The boxes of all registered wrappers are kept side by side (rebuilt when a registration or a
// wrapper's boxes change), so a culling pass is one batched box test plus a walk over the
// wrappers' ranges in registration order.
#include <cstdint>
#include <list>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Plane.h"

namespace Takrel {

class TakrelRenderer;

class CullingManager : public Singleton<CullingManager> {
public:
    using Node = std::list<TakrelRenderer*>::iterator;

    Node RegisterRenderer(TakrelRenderer* renderer);
    void UnregisterRenderer(Node node);
    // A registered wrapper's boxes changed.
    void BoundsChanged() { dirty_ = true; }
    // Switches off the engine renderer of every wrapper with boxes of which none passes the
    // planes (six, the camera's frustum).
    void CullingRenderers(const Zemble::Plane* planes);
    // Switches those renderers back on.
    void RestoreRenderers();

    const std::list<TakrelRenderer*>& renderers() const { return renderers_; }
    const std::vector<Zemble::Ref<TakrelRenderer>>& culling() const { return culling_; }

private:
    void Rebuild();

    struct Range {
        uint32_t start = 0;
        uint32_t count = 0;
    };

    std::list<TakrelRenderer*> renderers_;
    std::vector<Zemble::Ref<TakrelRenderer>> culling_;
    bool dirty_ = true;
    // The wrappers with boxes, in registration order, with their boxes' places in `boxes_`.
    std::vector<Range> ranges_;
    std::vector<Zemble::Ref<TakrelRenderer>> owners_;
    std::vector<Zemble::Bounds> boxes_;
    std::vector<uint8_t> visible_;
};

} // namespace Takrel
