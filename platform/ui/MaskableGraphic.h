#pragma once
// MaskableGraphic: a graphic that masks (stencil) and rectangle masks (clipping) act on. Its
// material goes through the stencil of the masks above it; rectangle masks above it set its
// clip rectangle and cull it when it lies wholly outside.
#include "platform/ui/ClipperRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MaskUtilities.h"

namespace Zemble::UI {

class RectMask2D;

class MaskableGraphic : public Graphic, public IClippable, public IMaterialModifier, public IMaskable {
    ZEMBLE_COMPONENT(MaskableGraphic, Graphic)
public:
    ~MaskableGraphic() override;

    bool maskable() const { return maskable_; }
    void SetMaskable(bool value);
    // Raised when the graphic is culled or shown again (argument: culled).
    using CullStateChangedEvent = NamedDelegate<struct CullStateChangedTag, void(bool culled)>;
    CullStateChangedEvent onCullStateChanged;

    void SetClipRect(const Rect& clipRect, bool validRect) override;
    void Cull(const Rect& clipRect, bool validRect) override;
    void RecalculateClipping() override;
    void RecalculateMasking() override;
    RectTransform* GetRectTransform() const override { return rectTransform(); }
    // With stencil masks above: a stencil material that draws only inside them.
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    // The stencil depth the graphic draws at (masks above it).
    int stencilDepth() const;

    void SetMaterialDirty() override;
    using Graphic::SetMaterialDirty;

    bool maskable_ = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnCanvasGroupChanged() override;

private:
    void UpdateClipParent();
    void SetCull(bool cull);
    Ref<RectMask2D> parentMask_;
    Ref<Material> maskMaterial_;
    bool shouldRecalculateStencil_ = true;
    int stencilValue_ = 0;
};

} // namespace Zemble::UI
