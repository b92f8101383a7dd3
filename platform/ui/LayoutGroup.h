#pragma once
// LayoutGroup: the base of the components that place their children. CalculateLayoutInput-
// Horizontal collects rectChildren (active children with a rectangle that no layout ignorer
// leaves out); derived groups then work out their sizes (SetLayoutInputForAxis) and place the
// children (SetChildAlongAxis, anchored to the top left). The children's driven properties
// are recorded in the tracker.
#include <vector>

#include "platform/engine/assets/TextAnchor.h"
#include "platform/engine/core/Ref.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/engine/math/RectOffset.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::UI {

class LayoutGroup : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutGroup {
    ZEMBLE_COMPONENT(LayoutGroup, EventSystems::UIBehaviour)
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& value) { Change(padding_, value); }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor value) { Change(childAlignment_, value); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return GetTotalMinSize(0); }
    float preferredWidth() const override { return GetTotalPreferredSize(0); }
    float flexibleWidth() const override { return GetTotalFlexibleSize(0); }
    float minHeight() const override { return GetTotalMinSize(1); }
    float preferredHeight() const override { return GetTotalPreferredSize(1); }
    float flexibleHeight() const override { return GetTotalFlexibleSize(1); }
    int layoutPriority() const override { return 0; }

    RectTransform* rectTransform() const;
    // The children the group places, as the last CalculateLayoutInputHorizontal collected them;
    // a child destroyed since is left out (scripts may place children without a new input pass).
    const std::vector<RectTransform*>& rectChildren() const;

    // Serialised.
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

protected:
    float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
    // Where the children start along an axis for the space they need (padding and alignment).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1: the child alignment along an axis (0 is left or top).
    float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Places a child `pos` from the top left along an axis, keeping or setting its size.
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor);
    bool isRootLayoutGroup() const;
    static void SetTopLeftAnchors(RectTransform* rect);
    // Queues a rebuild (the next frame when a layout rebuild is running).
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

    DrivenRectTransformTracker tracker_;

private:
    // Held by handle across frames; the plain list is what the placing code walks.
    mutable std::vector<Ref<RectTransform>> collected_;
    mutable std::vector<RectTransform*> rectChildren_;
    Vector2 totalMinSize_;
    Vector2 totalPreferredSize_;
    Vector2 totalFlexibleSize_;
};

} // namespace Zemble::UI
