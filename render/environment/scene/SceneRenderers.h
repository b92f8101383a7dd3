#pragma once
// Marks a scene root whose renderer wrappers are reached as a group (the scene-fade trigger
// walks them). Every live root is listed, in order of creation, until it is destroyed; a
// disabled root stays listed.
#include <list>
#include <vector>

#include "render/materials/TakrelRenderer.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Vesk::Rendering {

class SceneRenderers : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(SceneRenderers, Zemble::ScriptBehaviour)
public:
    static const std::list<SceneRenderers*>& Instances() { return instances_; }

    // Every wrapper below this root, inactive ones included, gathered on first access and
    // kept: later changes to the hierarchy are not picked up, but wrappers destroyed since
    // are left out.
    std::vector<Takrel::TakrelRenderer*> Renderers();

protected:
    void Awake() override;
    void EngineDestroyed() override;

private:
    static inline std::list<SceneRenderers*> instances_;
    std::list<SceneRenderers*>::iterator node_{};
    bool listed_ = false;
    bool gathered_ = false;
    std::vector<Zemble::Ref<Takrel::TakrelRenderer>> renderers_;
};

} // namespace Vesk::Rendering
