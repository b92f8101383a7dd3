/*
 * Holds the levels and the handlers that carry ButtonEx events to SetGray; by default only the
 * disabled state differs, with 0 against 255.
 */
#pragma once
// ButtonTransition: a grey level per state of the ButtonEx on its object.
#include "framework/ui/display/ButtonEx.h"
#include "framework/ui/effects/UIGrayscale.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class ButtonTransition : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(ButtonTransition, Zemble::ScriptBehaviour)
public:
    // May be left unset, in which case SetGray does nothing.
    Zemble::Ref<UIGrayscale> gryascale;
    int normalGray = 255;
    int highlightedGray = 255;
    int pressedGray = 255;
    int disabledGray = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetGray(int level);
    void ToNormal() { SetGray(normalGray); }
    void ToHighlighted() { SetGray(highlightedGray); }
    void ToPressed() { SetGray(pressedGray); }
    void ToDisabled() { SetGray(disabledGray); }

    Zemble::Ref<ButtonEx> button;
    // Kept from Awake until OnDestroy, which needs them to unsubscribe.
    Zemble::Event<>::Handler normal_, highlighted_, pressed_, disabled_;
};

} // namespace Takrel
