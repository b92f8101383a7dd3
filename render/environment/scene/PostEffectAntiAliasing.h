/*
 * Declares the anti-aliasing switch for one camera; the component is looked up on each call rather
 * than kept in a field.
 */
#pragma once
// 
#include "render/environment/scene/IPostEffect.h"
#include "render/pipeline/passes/post/AntiAliasing.h"

namespace Vesk::Rendering {

class PostEffectAntiAliasing : public IPostEffect {
public:
    explicit PostEffectAntiAliasing(Zemble::Camera* camera);
    void Tick() override {}
    void Stop() override {}
    void Open(bool open);
    SRP::AntiAliasing* component() const { return Current<SRP::AntiAliasing>(); }
};

} // namespace Vesk::Rendering
