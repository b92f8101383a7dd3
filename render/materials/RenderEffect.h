#pragma once
// Base of the effect components a RenderEffectManager applies to renderer wrappers. An effect
// joins its manager's static list (static and playing) or dynamic list while it is enabled.
#include <optional>

#include "render/materials/RenderEffectManager.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class RenderEffect : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(RenderEffect, Zemble::ScriptBehaviour)
public:
    virtual bool IsStatic() const = 0;
    virtual RenderEffectManager* EffectManager() const = 0;
    virtual bool IsTakeEffect(TakrelRenderer* renderer) const = 0;

    bool registered() const { return node_.has_value(); }

protected:
    void Awake() override { Register(); }
    void OnEnable() override { Register(); }
    void OnDisable() override { Unregister(); }
    void OnDestroy() override { Unregister(); }

private:
    bool UsesStaticList() const;
    void Register();
    void Unregister();

    std::optional<RenderEffectManager::EffectNode> node_;
    bool inStaticList_ = false;
};

} // namespace Takrel
