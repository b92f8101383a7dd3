#pragma once
// Camera field-of-view trigger: firing caches the main camera and its follow rig; the settings
// travel with the data.
#include "actors/triggers/ActorTriggerBase.h"
#include "platform/engine/render/Camera.h"

namespace Takrel {

class ActorTriggerCameraFOV : public ActorTriggerBase {
public:
    // Serialised.
    float filedOfView = -5.0f;
    float duration = 0.5f;

    float FiledOfView() const { return filedOfView; }
    float Duration() const { return duration; }
    Zemble::Camera* MainCamera() const { return mainCamera.get(); }
    // The camera rig component ("CameraFollow"), found on the camera or its parents.
    Zemble::Component* CameraFollow() const { return cameraFollow.get(); }

protected:
    void Fire(Zemble::Transform* source, Zemble::Transform* target, const Zemble::AnimatorStateInfo& info) override;

private:
    Zemble::Ref<Zemble::Camera> mainCamera;
    Zemble::Ref<Zemble::Component> cameraFollow;
};

} // namespace Takrel
