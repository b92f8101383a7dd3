#pragma once
// Hides, for one camera's rendering, every registered renderer wrapper none of whose custom
// boxes lies in that camera's view, and shows them again after the camera has rendered. The
// wrappers register themselves while they are enabled and have boxes. Main thread only.
#include <list>
#include <vector>

#include "framework/core/Singleton.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Plane.h"

namespace Takrel {

class TakrelRenderer;

class CullingManager : public Singleton<CullingManager> {
public:
    using Node = std::list<TakrelRenderer*>::iterator;

    Node RegisterRenderer(TakrelRenderer* renderer);
    void UnregisterRenderer(Node node);
    // Switches off the engine renderer of every wrapper with boxes of which none passes the
    // planes (six, the camera's frustum).
    void CullingRenderers(const Zemble::Plane* planes);
    // Switches those renderers back on.
    void RestoreRenderers();

    const std::list<TakrelRenderer*>& renderers() const { return renderers_; }
    const std::vector<Zemble::Ref<TakrelRenderer>>& culling() const { return culling_; }

private:
    std::list<TakrelRenderer*> renderers_;
    std::vector<Zemble::Ref<TakrelRenderer>> culling_;
};

} // namespace Takrel
