/*
 * Gives the clippables registered with a mask the intersection of all the rectangle masks that
 * apply to them, measured in root canvas space. AddClippable and RemoveClippable keep the list,
 * and PerformClipping works out the rectangle and hands it to each entry. Enabling and disabling
 * also join and leave ClipperRegistry, and both, like a change of parent, are announced through
 * MaskUtilities. The list holds raw pointers it does not own, so a clippable must be removed
 * before it is destroyed.
 */
#include "platform/ui/RectMask2D.h"


#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MaskUtilities.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(RectMask2D, (ComponentOptions().DisallowMultiple().Requires<RectTransform>()))

Rect RectInCanvasSpace(const RectTransform* rect, const Transform* canvasTransform) {
    if (!rect) return Rect();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The infinities let the first corner set all four limits. The result is an axis-aligned box,
    // so a rotated rectangle gives a box larger than itself.
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (Vector3 c : corners) {
        if (canvasTransform) c = canvasTransform->InverseTransformPoint(c);
        xMin = std::min(xMin, c.x);
        yMin = std::min(yMin, c.y);
        xMax = std::max(xMax, c.x);
        yMax = std::max(yMax, c.y);
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

RectMask2D::~RectMask2D() {
    ClipperRegistry::Unregister(this);
}

RectTransform* RectMask2D::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void RectMask2D::AddClippable(IClippable* clippable) {
    if (!clippable || std::find(clippables_.begin(), clippables_.end(), clippable) != clippables_.end()) return;
    clippables_.push_back(clippable);
}

void RectMask2D::RemoveClippable(IClippable* clippable) {
    if (!clippable) return;
    // Clipping is switched off even for a clippable that is not in the list.
    clippable->SetClipRect(Rect(), false);
    clippables_.erase(std::remove(clippables_.begin(), clippables_.end(), clippable), clippables_.end());
}

Rect RectMask2D::canvasRect() const {
    Canvas* c = nullptr;
    // The search stops at the nearest object with an enabled canvas. Without one, the corners stay
    // in world space.
    for (Transform* t = transform(); t && !c; t = t->parent())
        for (Canvas* k : t->gameObject()->GetComponents<Canvas>())
            if (k->isActiveAndEnabled()) c = k;
    Canvas* root = c ? c->rootCanvas() : nullptr;
    return RectInCanvasSpace(rectTransform(), root ? root->transform() : nullptr);
}

void RectMask2D::PerformClipping() {
    std::vector<RectMask2D*> masks;
    MaskUtilities::GetRectMasksForClip(this, masks);
    bool valid = true;
    Rect clip;
    bool first = true;
    for (RectMask2D* m : masks) {
        Rect r = m->canvasRect();
        if (first) {
            clip = r;
            first = false;
            continue;
        }
        float xMin = std::max(clip.xMin(), r.xMin()), yMin = std::max(clip.yMin(), r.yMin());
        float xMax = std::min(clip.xMax(), r.xMax()), yMax = std::min(clip.yMax(), r.yMax());
        // Masks that only touch count as disjoint: 0..100 and 100..200 leave xMin = xMax = 100, so
        // nothing is valid and further masks cannot change that.
        if (xMax <= xMin || yMax <= yMin) {
            valid = false;
            clip = Rect();
            break;
        }
        clip = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
    }
    if (first) valid = false;
    // SetClipRect and Cull are virtual calls that may change the list, so the loop walks a copy
    // and skips entries that have been removed meanwhile.
    auto list = clippables_;
    for (IClippable* c : list) {
        if (std::find(clippables_.begin(), clippables_.end(), c) == clippables_.end()) continue;
        c->SetClipRect(clip, valid);
        c->Cull(clip, valid);
    }
}

void RectMask2D::OnEnable() {
    ClipperRegistry::Register(this);
    MaskUtilities::Notify2DMaskStateChanged(this);
}

void RectMask2D::OnDisable() {
    // Emptied before the calls, so a clippable that calls back finds the list already clear.
    auto list = clippables_;
    clippables_.clear();
    for (IClippable* c : list) c->SetClipRect(Rect(), false);
    ClipperRegistry::Unregister(this);
    MaskUtilities::Notify2DMaskStateChanged(this);
}

void RectMask2D::OnTransformParentChanged() { MaskUtilities::Notify2DMaskStateChanged(this); }

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

} // namespace Zemble::UI
