#pragma once
// Mask: children draw only where this object's graphic drew, through the stencil buffer: the
// graphic writes its bit (one bit per nesting depth, up to eight), children compare against
// the bits above them, and after the children a pop material clears the bit again.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIBehaviour.h"

namespace Zemble::UI {

class Mask : public EventSystems::UIBehaviour, public IMaterialModifier, public ICanvasRaycastFilter {
    ZEMBLE_COMPONENT(Mask, EventSystems::UIBehaviour)
public:
    ~Mask() override;
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value);
    Graphic* graphic() const { return GetComponent<Graphic>(); }
    RectTransform* rectTransform() const;
    virtual bool MaskEnabled() const { return IsActive() && graphic(); }
    Material* GetModifiedMaterial(Material* baseMaterial) override;
    // Children are hit only inside the mask's rectangle.
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;

    bool showMaskGraphic_ = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Release();
    Ref<Material> maskMaterial_;
    Ref<Material> unmaskMaterial_;
};

} // namespace Zemble::UI
