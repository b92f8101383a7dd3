/*
 * Makes a graphic obey the masks above it in two separate ways: stencil masks through a modified
 * material, rectangle masks through clipping and culling on its canvas renderer. For the stencil,
 * changes raise shouldRecalculateStencil_ and mark the material dirty, and the next
 * GetModifiedMaterial counts the depth again. For rectangles, UpdateClipParent acts at once,
 * moving the graphic from one RectMask2D to another and remembering the current one in
 * parentMask_.
 */
#include "platform/ui/MaskableGraphic.h"

#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/StencilMaterial.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(MaskableGraphic, ZEMBLE_FIELD_NAMED("m_Maskable", maskable_))

MaskableGraphic::~MaskableGraphic() {
    if (RectMask2D* m = parentMask_.get()) m->RemoveClippable(this);
    StencilMaterial::Remove(maskMaterial_.get());
}

void MaskableGraphic::SetMaskable(bool value) {
    if (value == maskable_) return;
    maskable_ = value;
    shouldRecalculateStencil_ = true;
    SetMaterialDirty();
}

// A graphic that is not maskable reports depth 0, so no stencil test is added to its material.
int MaskableGraphic::stencilDepth() const {
    return maskable_ ? MaskUtilities::GetStencilDepth(transform(), MaskUtilities::FindRootSortOverrideCanvas(transform())) : 0;
}

Material* MaskableGraphic::GetModifiedMaterial(Material* baseMaterial) {
    Material* toUse = baseMaterial;
    if (shouldRecalculateStencil_) {
        stencilValue_ = stencilDepth();
        shouldRecalculateStencil_ = false;
    }
    // A mask on this object sets the stencil for this graphic itself.
    Mask* own = GetComponent<Mask>();
    if (stencilValue_ > 0 && !(own && own->IsActive())) {
        // One bit for each mask above: depth 2 gives bits 3, so the graphic draws only where both
        // masks wrote. Keep and write mask 0 leave the stencil unchanged for the siblings drawn
        // later.
        int bits = (1 << stencilValue_) - 1;
        Material* masked = StencilMaterial::Add(toUse, bits, StencilOp::Keep, CompareFunction::Equal, ColorWriteMask::All, bits, 0);
        // Removed only after the Add, so when both calls concern the same material its count does
        // not fall to zero in between.
        StencilMaterial::Remove(maskMaterial_.get());
        maskMaterial_ = masked;
        toUse = masked;
    }
    return toUse;
}

void MaskableGraphic::SetMaterialDirty() { Graphic::SetMaterialDirty(DirtyReason::Material); }

void MaskableGraphic::RecalculateMasking() {
    StencilMaterial::Remove(maskMaterial_.get());
    maskMaterial_ = Ref<Material>();
    shouldRecalculateStencil_ = true;
    SetMaterialDirty();
}

void MaskableGraphic::RecalculateClipping() { UpdateClipParent(); }

void MaskableGraphic::UpdateClipParent() {
    // A null next serves as the way out: a graphic that is inactive or not maskable leaves its
    // current mask through the same code.
    RectMask2D* next = maskable_ && IsActive() ? MaskUtilities::GetRectMaskForClippable(this) : nullptr;
    RectMask2D* current = parentMask_.get();
    if (current && current != next) {
        current->RemoveClippable(this);
        // The old mask no longer decides this graphic's culling, so a graphic it had culled would
        // otherwise stay hidden.
        SetCull(false);
    }
    if (next) next->AddClippable(this);
    parentMask_ = next;
}

void MaskableGraphic::SetCull(bool cull) {
    CanvasRenderer* r = canvasRenderer();
    // Leaving when nothing changes keeps the callback and the geometry rebuild to real
    // transitions.
    if (!r || r->cull() == cull) return;
    r->SetCull(cull);
    if (onCullStateChanged) onCullStateChanged(cull);
    // Shown again: the geometry skipped while culled is built now.
    if (!cull) SetVerticesDirty();
}

void MaskableGraphic::SetClipRect(const Rect& clipRect, bool validRect) {
    CanvasRenderer* r = canvasRenderer();
    if (!r) return;
    if (validRect) r->EnableRectClipping(clipRect);
    else r->DisableRectClipping();
}

// The graphic's rectangle is taken in root canvas space, so clipRect must be in that space too. An
// invalid clip rectangle culls the graphic, whereas SetClipRect turns clipping off for it.
void MaskableGraphic::Cull(const Rect& clipRect, bool validRect) {
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    Rect mine = RectInCanvasSpace(rectTransform(), root ? root->transform() : nullptr);
    SetCull(!validRect || !clipRect.Overlaps(mine, true));
}

void MaskableGraphic::OnEnable() {
    Graphic::OnEnable();
    shouldRecalculateStencil_ = true;
    UpdateClipParent();
    SetMaterialDirty();
    // GetStencilDepth counts a mask only while its graphic is active, so switching this graphic on
    // changes the depth of the elements below.
    if (GetComponent<Mask>()) MaskUtilities::NotifyStencilStateChanged(this);
}

void MaskableGraphic::OnDisable() {
    Graphic::OnDisable();
    shouldRecalculateStencil_ = true;
    SetMaterialDirty();
    UpdateClipParent();
    StencilMaterial::Remove(maskMaterial_.get());
    maskMaterial_ = Ref<Material>();
    if (GetComponent<Mask>()) MaskUtilities::NotifyStencilStateChanged(this);
}

void MaskableGraphic::OnTransformParentChanged() {
    Graphic::OnTransformParentChanged();
    // An inactive graphic can skip this, because OnEnable redoes both the stencil and the clip
    // parent.
    if (!isActiveAndEnabled()) return;
    shouldRecalculateStencil_ = true;
    UpdateClipParent();
    SetMaterialDirty();
}

void MaskableGraphic::OnCanvasGroupChanged() {
    Graphic::OnCanvasGroupChanged();
    if (!isActiveAndEnabled()) return;
    UpdateClipParent();
}

} // namespace Zemble::UI
