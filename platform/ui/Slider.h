/*
 * Stores a number with its range and direction, and derives the drawn state from them. The public
 * value setters funnel into the virtual Set, which a subclass can override to see those changes.
 * Cached parents, grab offset and tracker are working state, rebuilt at run time.
 */
#pragma once
// Slider: a value between minValue and maxValue (whole numbers when asked), shown by
// stretching fillRect and placing handleRect along the direction, and set by pressing and
// dragging. onValueChanged is raised only when the value changes.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Zemble::UI {

class Slider : public Selectable, public EventSystems::IDragHandler, public EventSystems::IInitializePotentialDragHandler {
    ZEMBLE_COMPONENT(Slider, Selectable)
public:
    // Read through two helpers: axis() picks horizontal or vertical, reverseValue() picks the end
    // where the minimum lies. TopToBottom is axis 1 reversed, so a normalized 1 puts the handle at
    // anchor y 0.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using SliderEvent = Events::UIEvent<float>;

    float minValue() const { return minValue_; }
    void SetMinValue(float value);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    float value() const;
    // Clamped to the range (and rounded for whole numbers).
    void SetValue(float value) { Set(value, true); }
    // Clamps, stores and redraws just as SetValue does; only onValueChanged stays silent.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction value);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* value);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* value);

    SliderEvent onValueChanged;

    void OnPointerDown(EventSystems::PointerEventData& eventData) override;
    void OnDrag(EventSystems::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(EventSystems::PointerEventData& eventData) override;

    // Serialised.
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    // Raw stored number; value() adds the rounding, so read through that.
    float value_ = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    // The slider's own code writes value_ only here, so an override has to call this version for
    // the value to be stored.
    virtual void Set(float input, bool sendCallback);

private:
    // Index into a Vector2: 0 is x, 1 is y.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    float ClampValue(float input) const;
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(EventSystems::PointerEventData& eventData, const Camera* camera);
    bool MayDrag(const EventSystems::PointerEventData& eventData) const;

    // Parents of fillRect_ and handleRect_, null when there is no usable parent. They go stale if
    // a rect is assigned without UpdateCachedReferences.
    Ref<RectTransform> fillContainerRect_;
    Ref<RectTransform> handleContainerRect_;
    Ref<Image> fillImage_;
    // Where the handle was grabbed, in the handle's local space; zero when the press missed it.
    Vector2 offset_;
    DrivenRectTransformTracker tracker_;
};

} // namespace Zemble::UI
