/*
 * Collects the children to place, keeps the totals that derived groups work out, and turns
 * positions measured from the top left into anchored positions. The horizontal input pass must run
 * before placement, because it fills the child list and clears the tracker that placement fills
 * again. Changes ask for a rebuild through SetDirty, which waits when a layout rebuild is already
 * running.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(LayoutGroup, (ComponentOptions().Requires<RectTransform>()),
                               ZEMBLE_FIELD_NAMED("m_ChildAlignment", childAlignment_))

namespace {
// Takes a handle because the rectangle may be destroyed during the wait.
Coroutine DelayedSetDirty(Ref<RectTransform> rect) {
    co_yield nullptr;
    if (RectTransform* r = rect.get()) LayoutRebuilder::MarkLayoutForRebuild(r);
}
} // namespace

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(transform()); }

const std::vector<RectTransform*>& LayoutGroup::rectChildren() const {
    bool gone = false;
    // The plain pointers cannot tell that a child is gone, so the handles are checked and the list
    // is rebuilt from them, in the same order.
    for (const Ref<RectTransform>& child : collected_) gone = gone || !child;
    if (gone) {
        std::erase_if(collected_, [](const Ref<RectTransform>& child) { return !child; });
        rectChildren_.clear();
        for (const Ref<RectTransform>& child : collected_) rectChildren_.push_back(child.get());
    }
    return rectChildren_;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    collected_.clear();
    RectTransform* self = rectTransform();
    if (!self) return;
    for (int i = 0; i < self->childCount(); ++i) {
        RectTransform* rect = RectTransform::Of(self->GetChild(i));
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        bool ignored = false;
        // One enabled ignorer that says yes is enough to leave the child out.
        LayoutUtility::ForEachEnabled<ILayoutIgnorer>(rect, [&](ILayoutIgnorer* ignorer) { ignored = ignored || ignorer->ignoreLayout(); });
        if (!ignored) {
            rectChildren_.push_back(rect);
            collected_.emplace_back(rect);
        }
    }
    tracker_.Clear();
}

// With a width of 200, padding of 10 on each side, children needing 100 and centre alignment, 80
// is left over and the start is 10 + 40 = 50. When the children need more than there is, the
// surplus is negative and moves the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float requiredSpace = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float availableSpace = rectTransform()->rect().size()[axis];
    float surplusSpace = availableSpace - requiredSpace;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The alignments are numbered in rows of three: value 5 gives 5 % 3 = 2, so 1 across, and 5 /
    // 3 = 1, so 0.5 down.
    int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMinSize_[axis] = totalMin;
    totalPreferredSize_[axis] = totalPreferred;
    totalFlexibleSize_[axis] = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) { SetChildAlongAxisWithScale(rect, axis, pos, 1.0f); }

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scaleFactor) {
    if (!rect) return;
    tracker_.Add(this, rect,
                 DrivenTransformProperties::Anchors |
                     (axis == 0 ? DrivenTransformProperties::AnchoredPositionX : DrivenTransformProperties::AnchoredPositionY));
    SetTopLeftAnchors(rect);
    Vector2 anchored = rect->anchoredPosition();
    float size = rect->sizeDelta()[axis];
    // The y axis points up, so distances from the top are negated. With pos 10, size 40, pivot 0.5
    // and scale 1, x becomes 30 and y becomes -30.
    anchored[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    if (anchored != rect->anchoredPosition()) rect->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scaleFactor) {
    if (!rect) return;
    tracker_.Add(this, rect,
                 DrivenTransformProperties::Anchors |
                     (axis == 0 ? DrivenTransformProperties::AnchoredPositionX | DrivenTransformProperties::SizeDeltaX
                                : DrivenTransformProperties::AnchoredPositionY | DrivenTransformProperties::SizeDeltaY));
    // Must come before the size: only with both anchors at one point is sizeDelta the size itself.
    SetTopLeftAnchors(rect);
    Vector2 sizeDelta = rect->sizeDelta();
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        rect->SetSizeDelta(sizeDelta);
    }
    Vector2 anchored = rect->anchoredPosition();
    anchored[axis] = axis == 0 ? pos + size * rect->pivot()[axis] * scaleFactor : -pos - size * (1.0f - rect->pivot()[axis]) * scaleFactor;
    if (anchored != rect->anchoredPosition()) rect->SetAnchoredPosition(anchored);
}

void LayoutGroup::SetTopLeftAnchors(RectTransform* rect) {
    // Unchanged values are not written: each write lays the rectangle out again.
    if (rect->anchorMin() != Vector2::up) rect->SetAnchorMin(Vector2::up);
    if (rect->anchorMax() != Vector2::up) rect->SetAnchorMax(Vector2::up);
}

bool LayoutGroup::isRootLayoutGroup() const {
    Transform* parent = transform()->parent();
    return !parent || !parent->gameObject()->GetComponent<ILayoutGroup>();
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    // A request made during a running rebuild is put off by the coroutine rather than queued into
    // that rebuild.
    if (!CanvasUpdateRegistry::IsRebuildingLayout()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    else StartCoroutine(DelayedSetDirty(rectTransform()));
}

void LayoutGroup::OnEnable() { SetDirty(); }

void LayoutGroup::OnDisable() {
    tracker_.Clear();
    // Goes to the rebuilder directly, without SetDirty's check that the component is active.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A group directly under another layout group does not react, as its size is that group's to
    // set.
    if (isRootLayoutGroup()) SetDirty();
}

} // namespace Zemble::UI
