/*
 * Keeps a static list of live roots and lazily caches the renderers below each one.
 */
#include "render/environment/scene/SceneRenderers.h"

#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::SceneRenderers)

namespace Vesk::Rendering {

void SceneRenderers::Awake() {
    if (listed_) return;
    // The iterator is kept so that removal needs no search; list iterators stay valid while other
    // roots come and go.
    node_ = instances_.insert(instances_.end(), this);
    listed_ = true;
}

void SceneRenderers::EngineDestroyed() {
    ScriptBehaviour::EngineDestroyed();
    // A root that never ran Awake has no valid node_ to erase.
    if (!listed_) return;
    instances_.erase(node_);
    listed_ = false;
}

std::vector<Takrel::TakrelRenderer*> SceneRenderers::Renderers() {
    if (!gathered_) {
        for (Takrel::TakrelRenderer* r : gameObject()->GetComponentsInChildren<Takrel::TakrelRenderer>(true)) renderers_.emplace_back(r);
        gathered_ = true;
    }
    std::vector<Takrel::TakrelRenderer*> live;
    live.reserve(renderers_.size());
    for (const auto& r : renderers_)
        if (Takrel::TakrelRenderer* p = r.get()) live.push_back(p);
    return live;
}

} // namespace Vesk::Rendering
