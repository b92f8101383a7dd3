#pragma once
// Forwards the 2D colliders entering its object's trigger to a script callback.
#include <functional>

#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class GameObject;
}

namespace Takrel {

class ListenTrigger : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ListenTrigger, Zemble::ScriptBehaviour)
public:
    using TriggerEnterDelegate = std::function<void(Zemble::GameObject*)>;
    TriggerEnterDelegate triggerenter;

protected:
    void OnTriggerEnter2D(Zemble::Collider2D* other) override;
};

} // namespace Takrel
