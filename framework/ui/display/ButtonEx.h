#pragma once
// ButtonEx: a button that announces the state it shows (normal, highlighted, pressed,
// disabled) after its own transition ran; the selected state announces nothing.
#include "platform/engine/base/Event.h"
#include "platform/ui/Button.h"

namespace Takrel {

class ButtonEx : public Zemble::UI::Button {
    ZEMBLE_COMPONENT(ButtonEx, Zemble::UI::Button)
public:
    Zemble::Event<> ToNormalEvent;
    Zemble::Event<> ToHighlightedEvent;
    Zemble::Event<> ToPressedEvent;
    Zemble::Event<> ToDisabledEvent;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

} // namespace Takrel
