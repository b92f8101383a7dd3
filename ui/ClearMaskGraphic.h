#pragma once
// The invisible graphic a UI effect places under a mask: it draws the default quad with a
// stencil material that zeroes the stencil (ID 1, always, no colour written), so what the mask
// wrote is cleared before the effect's renderers draw.
#include "platform/engine/core/Ref.h"
#include "platform/ui/Graphic.h"

class ClearMaskGraphic : public Zemble::UI::Graphic {
    ZEMBLE_COMPONENT(ClearMaskGraphic, Zemble::UI::Graphic)
public:
    ~ClearMaskGraphic() override;
    // The stencil variant of the base material (the previous variant is given back).
    Zemble::Material* materialForRendering() const override;
    Zemble::Material* stencilMaterial() const { return stencilMaterial_.get(); }

protected:
    void OnDisable() override;

private:
    mutable Zemble::Ref<Zemble::Material> stencilMaterial_;
};
