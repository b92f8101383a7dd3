#pragma once
// Animator: plays a controller on its game object. So far it only holds the controller;
// state machines and parameters come with the actors.
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/animation/RuntimeAnimatorController.h"

namespace Zemble {

class Animator : public Behaviour {
    ZEMBLE_COMPONENT(Animator, Behaviour)
public:
    RuntimeAnimatorController* runtimeAnimatorController() const { return controller.get(); }
    void SetRuntimeAnimatorController(RuntimeAnimatorController* value) { controller = value; }

    // Serialised as "m_Controller".
    Ref<RuntimeAnimatorController> controller;
};

} // namespace Zemble
