/*
 * Gives access to the ambient occlusion component for one camera; Tick and Stop are empty because
 * nothing here runs over time.
 */
#pragma once
// 
#include "render/environment/scene/IPostEffect.h"
#include "render/pipeline/passes/post/AmbientOcclusion.h"

namespace Vesk::Rendering {

class PostEffectAmbientOcclusion : public IPostEffect {
public:
    explicit PostEffectAmbientOcclusion(Zemble::Camera* camera);
    void Tick() override {}
    void Stop() override {}

    SRP::AmbientOcclusion* component() const { return Current<SRP::AmbientOcclusion>(); }
};

} // namespace Vesk::Rendering
