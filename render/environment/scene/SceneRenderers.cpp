#include "render/environment/scene/SceneRenderers.h"

#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::SceneRenderers)

namespace Vesk::Rendering {

void SceneRenderers::Awake() {
    if (listed_) return;
    node_ = instances_.insert(instances_.end(), this);
    listed_ = true;
}

void SceneRenderers::OnDestroy() {
    if (!listed_) return;
    instances_.erase(node_);
    listed_ = false;
}

const std::vector<Takrel::TakrelRenderer*>& SceneRenderers::Renderers() {
    if (!gathered_) {
        renderers_ = gameObject()->GetComponentsInChildren<Takrel::TakrelRenderer>(true);
        gathered_ = true;
    }
    return renderers_;
}

} // namespace Vesk::Rendering
