#pragma once
// Forwards the 2D colliders entering its object's trigger to a script callback.
#include "platform/engine/base/NamedDelegate.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class GameObject;
}

// The callback type the scripts build with ListenTrigger.TriggerEnterDelegate; the field holds
// that delegate itself, so a script reads back the delegate it stored.
using ListenTrigger_TriggerEnterDelegate = Zemble::NamedDelegate<struct TriggerEnterDelegateTag, void(Zemble::GameObject* go)>;

namespace Takrel {

class ListenTrigger : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ListenTrigger, Zemble::ScriptBehaviour)
public:
    using TriggerEnterDelegate = ::ListenTrigger_TriggerEnterDelegate;
    TriggerEnterDelegate triggerenter;

protected:
    void OnTriggerEnter2D(Zemble::Collider2D* other) override;
};

} // namespace Takrel
