/*
 * Declares the depth of field switch for one camera; a single Open call carries the state and the
 * blur values, with nothing to tick.
 */
#pragma once
// 
#include "render/environment/scene/IPostEffect.h"
#include "render/pipeline/passes/post/DepthOfField.h"

namespace Vesk::Rendering {

class PostEffectDepthOfField : public IPostEffect {
public:
    explicit PostEffectDepthOfField(Zemble::Camera* camera);
    void Tick() override {}
    void Stop() override {}
    void Open(bool open, float start, float end, float maxRadius);
    SRP::DepthOfField* component() const { return Current<SRP::DepthOfField>(); }
};

} // namespace Vesk::Rendering
