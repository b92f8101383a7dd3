/*
 * Turns pointer, selection and canvas group events into one visual state. The event handlers set
 * flags, currentSelectionState ranks those flags into a state, and DoStateTransition shows it as a
 * tint, a sprite swap or an animator trigger. A changed flag has no visible effect until a
 * transition is run, so the handlers and setters end by evaluating the state again. Enabled
 * instances also sit in one shared list, which they join in OnEnable and leave in OnDisable or at
 * destruction.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/RuntimeAnimatorController.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(Selectable, ZEMBLE_FIELD_NAMED("m_Interactable", interactable_),
                          ZEMBLE_FIELD_NAMED("m_TargetGraphic", targetGraphic_))

using EventSystems::BaseEventData;
using EventSystems::EventSystem;
using EventSystems::PointerEventData;

namespace {
std::vector<Selectable*>& Selectables() {
    // Never destroyed: selectables may still leave it while the program exits.
    static auto* list = new std::vector<Selectable*>();
    return *list;
}
} // namespace

// Repeats the removal done in OnDisable so that no dangling pointer can stay in the list; erasing
// an absent entry does nothing.
Selectable::~Selectable() {
    auto& list = Selectables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// This is the live list, not a copy: enabling or disabling a selectable while iterating over it
// changes the vector and invalidates the iterators.
const std::vector<Selectable*>& Selectable::allSelectablesArray() { return Selectables(); }

void Selectable::Awake() {
    // Made at run time with a graphic of its own: that is what it tints.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    // Stored before the selection is dropped, so a state evaluated during the deselection already
    // comes out as Disabled.
    interactable_ = value;
    EventSystem* system = EventSystem::current();
    if (!interactable_ && system && system->currentSelectedGameObject() == gameObject()) system->SetSelectedGameObject(nullptr);
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

// Like the other setters, it keeps the value even while inactive and leaves the display to
// OnEnable, which evaluates the state afresh.
void Selectable::SetTransition(Transition value) {
    transition_ = value;
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetColors(const ColorBlock& value) {
    colors_ = value;
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetSpriteState(const SpriteState& value) {
    spriteState_ = value;
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& value) {
    animationTriggers_ = value;
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

void Selectable::SetTargetGraphic(Graphic* value) {
    targetGraphic_ = value;
    if (IsActive()) EvaluateAndTransitionToSelectionState();
}

Graphic* Selectable::targetGraphic() const { return targetGraphic_.get(); }

// Null when there is no target graphic or it is another kind of graphic; DoSpriteSwap then does
// nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

void Selectable::SetImage(Image* value) { SetTargetGraphic(value); }

Animator* Selectable::animator() const { return GetComponent<Animator>(); }

bool Selectable::IsInteractable() const { return groupsAllowInteraction_ && interactable_; }

bool Selectable::IsPressed() const { return IsActive() && isPointerDown_; }

// Walks from this object up to the root and caches the answer for IsInteractable. For example, an
// interactable group that ignores its parents ends the walk with allow still true, even if a group
// further up is not interactable.
void Selectable::OnCanvasGroupChanged() {
    bool allow = true;
    for (Transform* t = transform(); t && allow; t = t->parent()) {
        bool stop = false;
        // The groups on one object are all checked even after stop is set, so their order does not
        // matter: a blocking one wins over one that ignores its parents.
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            if (!group->interactable()) {
                allow = false;
                stop = true;
            }
            if (group->ignoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    // Evaluating only on a real change avoids restarting the fade for each group notification.
    if (allow != groupsAllowInteraction_) {
        groupsAllowInteraction_ = allow;
        if (IsActive()) EvaluateAndTransitionToSelectionState();
    }
}

// The order of the tests is the priority. A control that is both selected and under the pointer
// shows Selected, and a held one stays Pressed even after the pointer has left it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnEnable() {
    auto& list = Selectables();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    OnCanvasGroupChanged();
    EventSystem* system = EventSystem::current();
    // InstantClearState dropped this flag on disabling without telling the event system, so the
    // object may still be the selected one.
    if (system && system->currentSelectedGameObject() == gameObject()) hasSelection_ = true;
    isPointerDown_ = false;
    // Needed even after OnCanvasGroupChanged, which evaluates only if the groups' answer changed.
    // Being instant, it shows the state without a fade.
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    auto& list = Selectables();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    InstantClearState();
}

// Calls the display helpers directly, because DoStateTransition returns early once the object is
// inactive in the hierarchy, which can be the case during OnDisable.
void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    switch (transition_) {
    // Plain white rather than normalColor, so no tint of the colour block is left on the graphic.
    case Transition::ColorTint: StartColorTween(Color::white, true); break;
    case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
    case Transition::Animation: TriggerAnimation(animationTriggers_.normalTrigger); break;
    case Transition::None: break;
    }
}

// Picks the values for all three kinds of transition, then uses just the one selected. Normal has
// no sprite of its own, so it passes null to the swap.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    Color tint;
    Sprite* sprite = nullptr;
    std::string trigger;
    switch (state) {
    case SelectionState::Normal:
        tint = colors_.normalColor;
        trigger = animationTriggers_.normalTrigger;
        break;
    case SelectionState::Highlighted:
        tint = colors_.highlightedColor;
        sprite = spriteState_.highlightedSprite.get();
        trigger = animationTriggers_.highlightedTrigger;
        break;
    case SelectionState::Pressed:
        tint = colors_.pressedColor;
        sprite = spriteState_.pressedSprite.get();
        trigger = animationTriggers_.pressedTrigger;
        break;
    case SelectionState::Selected:
        tint = colors_.selectedColor;
        sprite = spriteState_.selectedSprite.get();
        trigger = animationTriggers_.selectedTrigger;
        break;
    case SelectionState::Disabled:
        tint = colors_.disabledColor;
        sprite = spriteState_.disabledSprite.get();
        trigger = animationTriggers_.disabledTrigger;
        break;
    }
    switch (transition_) {
    case Transition::ColorTint: StartColorTween(tint * colors_.colorMultiplier, instant); break;
    case Transition::SpriteSwap: DoSpriteSwap(sprite); break;
    case Transition::Animation: TriggerAnimation(trigger); break;
    case Transition::None: break;
    }
}

void Selectable::StartColorTween(const Color& targetColor, bool instant) {
    // The default fadeDuration gives a 0.1 fade; instant replaces it with 0.
    if (Graphic* g = targetGraphic_.get()) g->CrossFadeColor(targetColor, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(Sprite* newSprite) {
    if (Image* img = image()) img->SetOverrideSprite(newSprite);
}

void Selectable::TriggerAnimation(const std::string& trigger) {
    Animator* a = animator();
    if (transition_ != Transition::Animation || !a || !a->isActiveAndEnabled() || !a->runtimeAnimatorController() || trigger.empty())
        return;
    // Clears all five first, so a trigger set by an earlier state and not yet consumed cannot
    // compete with the new one.
    for (const std::string* t : {&animationTriggers_.normalTrigger, &animationTriggers_.highlightedTrigger, &animationTriggers_.pressedTrigger,
                                 &animationTriggers_.selectedTrigger, &animationTriggers_.disabledTrigger})
        a->ResetTrigger(*t);
    a->SetTrigger(trigger);
}

void Selectable::Select() {
    EventSystem* system = EventSystem::current();
    // Does nothing while the event system is in the middle of changing its selection, which keeps
    // selection changes from nesting.
    if (!system || system->alreadySelecting()) return;
    system->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    EventSystem* system = EventSystem::current();
    if (IsInteractable() && navigation_.mode != Navigation::Mode::None && system) {
        // The old selection's scripts hear of it first and may destroy this one.
        AliveCheck alive(this);
        system->SetSelectedGameObject(gameObject(), &eventData);
        if (!alive) return;
    }
    // Set even when the control is not interactable. Disabled outranks it, but if the control
    // becomes interactable while the button is held, it shows Pressed.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Matches the filter in OnPointerDown: releasing another button does not end a left press.
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

} // namespace Zemble::UI
