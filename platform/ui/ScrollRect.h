#pragma once
// ScrollRect: moves `content` inside `viewport` (its own rectangle when none) by dragging and
// scrolling. Unrestricted content goes anywhere; elastic content springs back (elasticity is
// the spring's time) when dragged past an edge; clamped content stops at the edges. After a
// drag the content keeps moving with `inertia`, slowing by decelerationRate per second. The
// movement runs in late update on unscaled time; onValueChanged reports the normalised
// position whenever the content or the view moved or changed size.
#include "platform/engine/math/Bounds.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/ICanvasElement.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UIEvent.h"

namespace Zemble::UI {

class ScrollRect : public EventSystems::UIBehaviour,
                   public EventSystems::IInitializePotentialDragHandler,
                   public EventSystems::IBeginDragHandler,
                   public EventSystems::IEndDragHandler,
                   public EventSystems::IDragHandler,
                   public EventSystems::IScrollHandler,
                   public ICanvasElement,
                   public ILayoutElement,
                   public ILayoutGroup {
    ZEMBLE_COMPONENT(ScrollRect, EventSystems::UIBehaviour)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using ScrollRectEvent = Events::UIEvent<Vector2>;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* value) { content_ = value; }
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* value);
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    ScrollRectEvent onValueChanged;

    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(const Vector2& value) { velocity_ = value; }
    // 0 shows the left / bottom end of the content, 1 the right / top end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { velocity_ = Vector2::zero; }
    RectTransform* viewRect() const;
    RectTransform* rectTransform() const;

    void OnScroll(EventSystems::PointerEventData& data) override;
    void OnInitializePotentialDrag(EventSystems::PointerEventData& eventData) override;
    void OnBeginDrag(EventSystems::PointerEventData& eventData) override;
    void OnEndDrag(EventSystems::PointerEventData& eventData) override;
    void OnDrag(EventSystems::PointerEventData& eventData) override;

    void Rebuild(CanvasUpdate executing) override;
    Transform* GetTransform() const override { return transform(); }
    bool IsDestroyed() const override { return EventSystems::UIBehaviour::IsDestroyed(); }
    bool IsActive() const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return -1.0f; }
    float preferredWidth() const override { return -1.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return -1.0f; }
    float preferredHeight() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return -1; }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Serialised.
    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    void SetDirty();

private:
    void EnsureLayoutHasRebuilt();
    void UpdatePrevData();
    Bounds GetBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    static void AdjustBounds(const Bounds& viewBounds, const Vector2& contentPivot, Vector3& contentSize, Vector3& contentPos);
    static float RubberDelta(float overStretching, float viewSize);

    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Bounds contentBounds_;
    Bounds viewBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 prevPosition_;
    Bounds prevContentBounds_;
    Bounds prevViewBounds_;
    bool hasRebuiltLayout_ = false;
    DrivenRectTransformTracker tracker_;
};

} // namespace Zemble::UI
