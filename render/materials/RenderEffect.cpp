#include "render/materials/RenderEffect.h"

#include "platform/engine/core/Application.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::RenderEffect)

namespace Takrel {

bool RenderEffect::UsesStaticList() const { return IsStatic() && Zemble::Application::isPlaying(); }

void RenderEffect::Register() {
    if (node_) return;
    RenderEffectManager* manager = EffectManager();
    if (!manager) return;
    inStaticList_ = UsesStaticList();
    node_ = inStaticList_ ? manager->AddStaticEffect(this) : manager->AddDynamicEffect(this);
}

void RenderEffect::Unregister() {
    if (!node_) return;
    RenderEffectManager* manager = EffectManager();
    // The node leaves the list it joined, even if the effect has changed its static answer since.
    if (manager) {
        if (inStaticList_) manager->RemoveStaticEffect(*node_);
        else manager->RemoveDynamicEffect(*node_);
    }
    node_.reset();
}

} // namespace Takrel
