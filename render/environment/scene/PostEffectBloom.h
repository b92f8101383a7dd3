/*
 * Declares the bloom switches for one camera; they take effect when called, so Tick and Stop have
 * no work to do.
 */
#pragma once
// 
#include "render/environment/scene/IPostEffect.h"
#include "render/pipeline/passes/post/Bloom.h"

namespace Vesk::Rendering {

class PostEffectBloom : public IPostEffect {
public:
    explicit PostEffectBloom(Zemble::Camera* camera);
    void Tick() override {}
    void Stop() override {}
    void Open(bool open);
    void EnableBloomMask(bool enable);
    SRP::Bloom* component() const { return Current<SRP::Bloom>(); }
};

} // namespace Vesk::Rendering
