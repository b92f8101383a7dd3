/*
 * Declares a component that drives two serialised lists from one toggle, which Awake looks up and
 * OnDestroy uses again to unsubscribe.
 */
#pragma once
// ToggleInteractable: switches selectables' interactable flags with the toggle on its object.
#include <vector>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"

namespace Takrel {

class ToggleInteractable : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ToggleInteractable, Zemble::ScriptBehaviour)
public:
    std::vector<Zemble::Ref<Zemble::UI::Selectable>> actives;
    // These get the opposite of the toggle: interactable while it is off.
    std::vector<Zemble::Ref<Zemble::UI::Selectable>> deactives;

    void Apply(bool isOn);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Zemble::Ref<Zemble::UI::Toggle> toggle;
    // Kept as a member because removal needs the listener that was added.
    Zemble::UI::Toggle::ToggleEvent::Action listener_;
};

} // namespace Takrel
