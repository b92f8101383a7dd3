/*
 * Makes a graphic mask its children by replacing its material with one that writes a stencil bit,
 * and by giving its canvas renderer a pop material that takes the bit away. GetModifiedMaterial
 * builds both, while enabling, disabling and changing showMaskGraphic_ mark the graphic's material
 * dirty. The two materials are obtained with StencilMaterial::Add and held until Release hands
 * them back.
 */
#include "platform/ui/Mask.h"


#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/MaskUtilities.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/StencilMaterial.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT_WITH(Mask, (ComponentOptions().DisallowMultiple().Requires<RectTransform>()),
                               ZEMBLE_FIELD_NAMED("m_ShowMaskGraphic", showMaskGraphic_))

Mask::~Mask() { Release(); }

RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void Mask::SetShowMaskGraphic(bool value) {
    if (value == showMaskGraphic_) return;
    showMaskGraphic_ = value;
    if (Graphic* g = graphic()) g->SetMaterialDirty();
}

// Clearing the references after Remove means a second call, such as the destructor's after
// OnDisable, does not hand the same materials back twice.
void Mask::Release() {
    StencilMaterial::Remove(maskMaterial_.get());
    StencilMaterial::Remove(unmaskMaterial_.get());
    maskMaterial_ = Ref<Material>();
    unmaskMaterial_ = Ref<Material>();
}

Material* Mask::GetModifiedMaterial(Material* baseMaterial) {
    if (!MaskEnabled()) return baseMaterial;
    Transform* sortCanvas = MaskUtilities::FindRootSortOverrideCanvas(transform());
    int depth = MaskUtilities::GetStencilDepth(transform(), sortCanvas);
    // Depth counts the masks strictly above, so it is also the index of this mask's own bit. Depth
    // 7 is the last allowed, giving bit 128, the top of an 8-bit stencil.
    if (depth >= 8) {
        Debug::LogWarning("Attempting to use a stencil mask with depth > 8");
        return baseMaterial;
    }
    int bit = 1 << depth;
    // With colour mask 0 the graphic still writes its stencil bit but stays invisible.
    int colorMask = showMaskGraphic_ ? ColorWriteMask::All : 0;
    Material* mask;
    Material* unmask;
    // The outermost mask has no bits above it to compare with, so it writes wherever the graphic
    // draws.
    if (bit == 1) {
        mask = StencilMaterial::Add(baseMaterial, 1, StencilOp::Replace, CompareFunction::Always, colorMask);
        unmask = StencilMaterial::Add(baseMaterial, 1, StencilOp::Zero, CompareFunction::Always, 0);
    } else {
        // At depth 2 bit is 4: the mask draws where the low bits equal 3 and writes 7. The pop
        // material tests the same low bits but writes 3 back, clearing only bit 4 and leaving the
        // outer masks' bits.
        mask = StencilMaterial::Add(baseMaterial, bit | (bit - 1), StencilOp::Replace, CompareFunction::Equal, colorMask, bit - 1,
                                    bit | (bit - 1));
        unmask = StencilMaterial::Add(baseMaterial, bit - 1, StencilOp::Replace, CompareFunction::Equal, 0, bit - 1, bit | (bit - 1));
    }
    // The new ones are counted before the old ones go, so a material in use stays.
    Release();
    maskMaterial_ = mask;
    unmaskMaterial_ = unmask;
    if (CanvasRenderer* r = graphic()->canvasRenderer()) {
        r->SetHasPopInstruction(true);
        r->SetPopMaterialCount(1);
        r->SetPopMaterial(unmask, 0);
    }
    return mask;
}

void Mask::OnEnable() {
    if (Graphic* g = graphic()) {
        if (CanvasRenderer* r = g->canvasRenderer()) r->SetHasPopInstruction(true);
        g->SetMaterialDirty();
    }
    MaskUtilities::NotifyStencilStateChanged(this);
}

void Mask::OnDisable() {
    if (Graphic* g = graphic()) {
        g->SetMaterialDirty();
        // The renderer's pop instruction is withdrawn before Release hands back the material it
        // used.
        if (CanvasRenderer* r = g->canvasRenderer()) {
            r->SetHasPopInstruction(false);
            r->SetPopMaterialCount(0);
        }
    }
    Release();
    MaskUtilities::NotifyStencilStateChanged(this);
}

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) {
    // A disabled mask blocks no hits. An enabled one tests its rectangle, not the shape its
    // graphic drew.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

} // namespace Zemble::UI
