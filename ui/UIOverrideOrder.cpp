/*
 * Registers a nested canvas with an order group and, when clipping is supported, with the rect
 * masks above it. The stored group canvas and masks record what was joined, so that leaving undoes
 * exactly that registration even after the hierarchy has changed. Start, enabling and a new parent
 * set these links up. Disabling drops the masks, but leaves the group only with
 * needRemoveByDisable.
 */
#include "ui/UIOverrideOrder.h"

#include <algorithm>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/RectTransform.h"
#include "ui/OverrideOrderGroupMgr.h"

ZEMBLE_REGISTER_COMPONENT(UIOverrideOrder, ZEMBLE_FIELD(isSupportClip), ZEMBLE_FIELD(isSupportMutiClip),
                          ZEMBLE_FIELD(needRemoveByDisable))

namespace {

// The nearest rect mask at or above t (enabled ones only: a disabled mask clips nothing).
Zemble::UI::RectMask2D* NearestRectMask(Zemble::Transform* t) {
    for (; t; t = t->parent())
        if (auto* mask = t->gameObject()->GetComponent<Zemble::UI::RectMask2D>(); mask && mask->isActiveAndEnabled())
            return mask;
    return nullptr;
}

} // namespace

UIOverrideOrder::~UIOverrideOrder() = default;

// Null once the component is no longer alive, so gameObject() is not asked of a destroyed one.
Zemble::GameObject* UIOverrideOrder::GetTarget() { return IsAlive() ? gameObject() : nullptr; }

void UIOverrideOrder::SetOverrideOrder(int order, int /*interval*/, int maxOrder, int& used) {
    // Reports how many orders were taken: one with a canvas on this object, otherwise none.
    used = 0;
    if (Zemble::Canvas* canvas = gameObject()->GetComponent<Zemble::Canvas>()) {
        canvas->SetOverrideSorting(true);
        // The cap keeps the canvas from rising above its band: order 130 with a maximum of 120
        // gives 120.
        canvas->SetSortingOrder(std::min(maxOrder, order));
        used = 1;
    }
}

Zemble::RectTransform* UIOverrideOrder::rectTransform() const {
    if (!cachedRectTransform_) cachedRectTransform_ = gameObject()->GetComponent<Zemble::RectTransform>();
    return cachedRectTransform_.get();
}

void UIOverrideOrder::LeaveGroup() {
    if (groupCanvas_) OverrideOrderGroupMgr::Instance().RemoveFromGroup(groupCanvas_.get(), this);
    groupCanvas_ = nullptr;
}

void UIOverrideOrder::ResetRootCanvas() {
    // Leaving comes first because joining overwrites groupCanvas_, the only record of the old
    // group.
    LeaveGroup();
    bool scalerAbove = false;
    // The search starts at this object itself. With no scaler up to the top, the component stays
    // without a group.
    for (Zemble::Transform* t = transform(); t && !scalerAbove; t = t->parent())
        scalerAbove = t->gameObject()->GetComponent<Zemble::UI::CanvasScaler>() != nullptr;
    if (scalerAbove) groupCanvas_ = OverrideOrderGroupMgr::Instance().AddToGroup(this);
}

void UIOverrideOrder::SetClipRect(const Zemble::Rect& clipRect, bool validRect) {
    if (!isSupportClip) return;
    for (auto* graphic : gameObject()->GetComponentsInChildren<Zemble::UI::MaskableGraphic>(false))
        graphic->SetClipRect(clipRect, validRect);
}

void UIOverrideOrder::Start() { groupCanvas_ = OverrideOrderGroupMgr::Instance().AddToGroup(this); }

void UIOverrideOrder::OnEnable() {
    UpdateClipping();
    if (needRemoveByDisable && !groupCanvas_) groupCanvas_ = OverrideOrderGroupMgr::Instance().AddToGroup(this);
}

void UIOverrideOrder::OnDisable() {
    ClearClipping();
    if (needRemoveByDisable) LeaveGroup();
}

void UIOverrideOrder::OnDestroy() { ClearClipping(); }

// Here, not in OnDestroy: ResetRootCanvas joins a group whether or not the component woke.
void UIOverrideOrder::EngineDestroyed() {
    UIBehaviour::EngineDestroyed();
    LeaveGroup();
}

void UIOverrideOrder::OnTransformParentChanged() {
    if (Zemble::Application::isPlaying()) {
        ResetRootCanvas();
        OverrideOrderGroupMgr::Instance().SetGroupCanvasDirty(groupCanvas_.get());
    }
    UpdateClipping();
}

void UIOverrideOrder::UpdateClipping() {
    if (!isSupportClip || !isActiveAndEnabled()) return;
    Zemble::UI::RectMask2D* mask = NearestRectMask(transform());
    // Registration changes only when the nearest mask does, so repeated calls do not add this
    // component twice.
    if (mask != rectMask_.get()) {
        if (rectMask_) rectMask_->RemoveClippable(this);
        rectMask_ = mask;
        if (mask) mask->AddClippable(this);
    }
    // The nearest mask clips this component, which relays the rectangle to its children. The next
    // mask further out is given this object's own graphic instead. Its search starts above the
    // inner mask, so the same mask is not found again.
    if (isSupportMutiClip && rectMask_) {
        Zemble::Transform* above = rectMask_->transform()->parent();
        Zemble::UI::RectMask2D* outer = NearestRectMask(above);
        if (outer != outerRectMask_.get()) {
            auto* own = gameObject()->GetComponent<Zemble::UI::MaskableGraphic>();
            if (outerRectMask_ && own) outerRectMask_->RemoveClippable(own);
            outerRectMask_ = outer;
            if (outer && own) outer->AddClippable(own);
        }
    }
}

void UIOverrideOrder::ClearClipping() {
    if (!isSupportClip) return;
    // Clears the rectangle on the active graphics below, which would otherwise stay clipped by the
    // last one relayed.
    SetClipRect(Zemble::Rect(), false);
    if (rectMask_) rectMask_->RemoveClippable(this);
    rectMask_ = nullptr;
    if (outerRectMask_)
        if (auto* own = gameObject()->GetComponent<Zemble::UI::MaskableGraphic>()) outerRectMask_->RemoveClippable(own);
    outerRectMask_ = nullptr;
}
