/*
 * Sets up a camera-shake record whose default damper falls in a straight line from 1 at time 0 to
 * 0 at time 1.
 */
#include "actors/triggers/ActorTriggerCameraShake.h"

#include "platform/engine/render/Camera.h"

namespace Takrel {

ActorTriggerCameraShake::ActorTriggerCameraShake() : damper(Zemble::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)) {}

void ActorTriggerCameraShake::Fire(Zemble::Transform*, Zemble::Transform*, const Zemble::AnimatorStateInfo&) {
    Zemble::Camera* camera = Zemble::Camera::main();
    (void)(camera && camera->isActiveAndEnabled());
}

} // namespace Takrel
