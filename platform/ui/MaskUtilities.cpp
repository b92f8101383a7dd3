/*
 * Walks the transform hierarchy on behalf of the masks: downward to tell elements that masking
 * changed, upward to count stencil masks or find rectangle masks. The upward searches end at a
 * sorting canvas, which the rectangle mask searches look up themselves and GetStencilDepth
 * receives from its caller.
 */
#include "platform/ui/MaskUtilities.h"

#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

namespace Zemble::UI {

void MaskUtilities::NotifyStencilStateChanged(Component* mask) {
    if (!mask || !mask->gameObject()) return;
    for (IMaskable* m : mask->gameObject()->GetComponentsInChildren<IMaskable>(false)) m->RecalculateMasking();
}

void MaskUtilities::Notify2DMaskStateChanged(Component* mask) {
    if (!mask || !mask->gameObject()) return;
    for (IClippable* c : mask->gameObject()->GetComponentsInChildren<IClippable>(false)) c->RecalculateClipping();
}

// An enabled canvas with overrideSorting ends the walk at once. Otherwise found moves up with each
// enabled canvas, so the topmost remains: for B nested in A, the result is B if B overrides
// sorting, else A.
Transform* MaskUtilities::FindRootSortOverrideCanvas(Transform* start) {
    Canvas* found = nullptr;
    for (Transform* t = start; t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            if (!c->isActiveAndEnabled()) continue;
            found = c;
            if (c->overrideSorting()) return c->transform();
        }
    }
    return found ? found->transform() : nullptr;
}

int MaskUtilities::GetStencilDepth(Transform* transform, Transform* stopAfter) {
    int depth = 0;
    // The loop starts at the parent, so it would miss a stopAfter equal to transform and count
    // masks beyond the canvas.
    if (!transform || transform == stopAfter) return depth;
    for (Transform* t = transform->parent(); t; t = t->parent()) {
        Mask* m = t->gameObject()->GetComponent<Mask>();
        if (m && m->MaskEnabled() && m->graphic()->IsActive()) ++depth;
        // Checked after counting, so a mask on the stopAfter object itself still counts.
        if (t == stopAfter) break;
    }
    return depth;
}

RectMask2D* MaskUtilities::GetRectMaskForClippable(IClippable* clippable) {
    auto* c = dynamic_cast<Component*>(clippable);
    if (!c || !c->transform()) return nullptr;
    Transform* stop = FindRootSortOverrideCanvas(c->transform());
    for (Transform* t = c->transform(); t; t = t->parent()) {
        // The clippable may itself be a rectangle mask; it is passed over so that it never becomes
        // its own clip parent.
        for (RectMask2D* m : t->gameObject()->GetComponents<RectMask2D>())
            if (m->IsActive() && m != c) return m;
        if (t == stop) break;
    }
    return nullptr;
}

void MaskUtilities::GetRectMasksForClip(RectMask2D* clipper, std::vector<RectMask2D*>& masks) {
    // Cleared before the null check, so the caller's old entries never survive.
    masks.clear();
    if (!clipper) return;
    Transform* stop = FindRootSortOverrideCanvas(clipper->transform());
    for (Transform* t = clipper->transform(); t; t = t->parent()) {
        for (RectMask2D* m : t->gameObject()->GetComponents<RectMask2D>())
            if (m->IsActive()) masks.push_back(m);
        if (t == stop) break;
    }
}

} // namespace Zemble::UI
