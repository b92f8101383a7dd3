#pragma once
// One switch of the camera's post-effect facade: it wraps one volume component of the
// camera's post-processing profile, and does nothing when the profile lacks it.
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Camera.h"

namespace Vesk::Rendering {

class IPostEffect {
public:
    explicit IPostEffect(Zemble::Camera* camera) : camera(camera) {}
    virtual ~IPostEffect() = default;
    virtual void Tick() = 0;
    virtual void Stop() = 0;

    Zemble::Ref<Zemble::Camera> camera;
};

} // namespace Vesk::Rendering
