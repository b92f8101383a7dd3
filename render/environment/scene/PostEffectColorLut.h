#pragma once
// Colour grading: asks the grading step for a new lookup table from the current settings.
#include "render/environment/scene/IPostEffect.h"
#include "render/pipeline/passes/post/ColorLookup.h"

namespace Vesk::Rendering {

class PostEffectColorLut : public IPostEffect {
public:
    explicit PostEffectColorLut(Zemble::Camera* camera);
    void Tick() override {}
    void Stop() override {}
    // Nothing when the camera's profile has no colour lookup.
    void ApplySetting();
    SRP::ColorLookup* component() const { return Current<SRP::ColorLookup>(); }
};

} // namespace Vesk::Rendering
