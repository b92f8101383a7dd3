#pragma once
// One switch of the camera's post-effect facade: it wraps one volume component of the
// camera's post-processing profile, and does nothing when the profile lacks it.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeProfile.h"
#include "render/pipeline/passes/post/PostProcessing.h"

namespace Vesk::Rendering {

class IPostEffect {
public:
    explicit IPostEffect(Zemble::Camera* camera) : camera(camera) {}
    virtual ~IPostEffect() = default;
    virtual void Tick() = 0;
    virtual void Stop() = 0;

    Zemble::Ref<Zemble::Camera> camera;

protected:
    // The profile the camera's volume shares now, or null. Looked up at every use: the
    // profile lives in the bundle that carried it and may be destroyed or swapped at any time,
    // and its components with it.
    Zemble::VolumeProfile* CurrentProfile() const {
        Zemble::Camera* c = camera.get();
        Zemble::GameObject* go = c ? c->gameObject() : nullptr;
        Zemble::Volume* volume = go ? go->GetComponent<Zemble::Volume>() : nullptr;
        return volume ? volume->sharedProfile.get() : nullptr;
    }
    template <class T>
    static T* ComponentOf(const Zemble::VolumeProfile* profile) {
        T* component = nullptr;
        if (profile) profile->TryGet(component);
        return component;
    }
    template <class T>
    T* Current() const { return SRP::PostProcessing::GetVolumeComponent<T>(camera.get()); }
};

} // namespace Vesk::Rendering
