#pragma once
// UIBehaviour: the base of the UI's components. Adds the canvas-group notice to the script
// behaviour's callbacks.
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble {
class CanvasGroup;
}

namespace Zemble::EventSystems {

class UIBehaviour : public ScriptBehaviour {
    ZEMBLE_COMPONENT(UIBehaviour, ScriptBehaviour)
public:
    // Live: enabled with its object active in a loaded scene.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
    bool IsDestroyed() const { return !IsAlive(); }

protected:
    friend class ::Zemble::CanvasGroup;
    // A canvas group on this object or above changed its values.
    virtual void OnCanvasGroupChanged() {}
};

} // namespace Zemble::EventSystems
