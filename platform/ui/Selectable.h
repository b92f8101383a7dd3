#pragma once
// Selectable: the base of the controls the pointer and the keys act on. It follows the pointer
// (inside, pressed) and the selection, works out a state from them and from `interactable` and
// the canvas groups above, and shows the state through its transition: a tint of the target
// graphic's renderer colour, a sprite swap on its image, or a trigger on its animator.
#include <string>
#include <vector>

#include "platform/engine/assets/Sprite.h"
#include "platform/engine/math/Color.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble {
class Animator;
}

namespace Zemble::UI {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    static ColorBlock defaultColorBlock() { return ColorBlock(); }
    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

struct SpriteState {
    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
};

struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

// How the keys move the selection away from a control (None: a press does not select it).
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    static Navigation defaultNavigation() { return Navigation(); }
};

class Selectable : public EventSystems::UIBehaviour,
                   public EventSystems::IPointerDownHandler,
                   public EventSystems::IPointerUpHandler,
                   public EventSystems::IPointerEnterHandler,
                   public EventSystems::IPointerExitHandler,
                   public EventSystems::ISelectHandler,
                   public EventSystems::IDeselectHandler {
    ZEMBLE_COMPONENT(Selectable, EventSystems::UIBehaviour)
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

    ~Selectable() override;

    // Every enabled selectable, in enable order.
    static const std::vector<Selectable*>& allSelectablesArray();
    static int allSelectableCount() { return static_cast<int>(allSelectablesArray().size()); }

    bool interactable() const { return interactable_; }
    // Turning it off takes the selection away from it.
    void SetInteractable(bool value);
    // Interactable itself, and no canvas group above it (up to one ignoring its parents) says no.
    virtual bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& value);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& value);
    const AnimationTriggers& animationTriggers() const { return animationTriggers_; }
    void SetAnimationTriggers(const AnimationTriggers& value);
    const Navigation& navigation() const { return navigation_; }
    void SetNavigation(const Navigation& value) { navigation_ = value; }
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* value);
    // The target graphic when it is an image.
    Image* image() const;
    void SetImage(Image* value);
    Animator* animator() const;

    // Makes this the event system's selected object.
    virtual void Select();

    void OnPointerDown(EventSystems::PointerEventData& eventData) override;
    void OnPointerUp(EventSystems::PointerEventData& eventData) override;
    void OnPointerEnter(EventSystems::PointerEventData& eventData) override;
    void OnPointerExit(EventSystems::PointerEventData& eventData) override;
    void OnSelect(EventSystems::BaseEventData& eventData) override;
    void OnDeselect(EventSystems::BaseEventData& eventData) override;

    // Serialised.
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers animationTriggers_;
    Navigation navigation_;
    Ref<Graphic> targetGraphic_;

protected:
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    SelectionState currentSelectionState() const;
    // Shows a state; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Clears pointer and selection state and shows the normal look at once.
    virtual void InstantClearState();
    bool IsHighlighted() const { return isPointerInside_; }
    bool IsPressed() const;
    void EvaluateAndTransitionToSelectionState() { DoStateTransition(currentSelectionState(), false); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override { OnCanvasGroupChanged(); }

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

private:
    void StartColorTween(const Color& targetColor, bool instant);
    void DoSpriteSwap(Sprite* newSprite);
    void TriggerAnimation(const std::string& trigger);
    bool groupsAllowInteraction_ = true;
};

} // namespace Zemble::UI
