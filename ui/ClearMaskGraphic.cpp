/*
 * Keeps at most one stencil variant in stencilMaterial_, replaced on each materialForRendering
 * call and given back on disable or destruction.
 */
#include "ui/ClearMaskGraphic.h"

#include "platform/ui/StencilMaterial.h"

ZEMBLE_REGISTER_COMPONENT(ClearMaskGraphic)

ClearMaskGraphic::~ClearMaskGraphic() { Zemble::StencilMaterial::Remove(stencilMaterial_.get()); }

Zemble::Material* ClearMaskGraphic::materialForRendering() const {
    Zemble::Material* base = Zemble::UI::Graphic::materialForRendering();
    Zemble::Material* made = Zemble::StencilMaterial::Add(base, 1, Zemble::StencilOp::Zero, Zemble::CompareFunction::Always, 0);
    // Released only after the new variant is taken, so the old one is held until its replacement
    // exists.
    Zemble::StencilMaterial::Remove(stencilMaterial_.get());
    stencilMaterial_ = made;
    return made;
}

void ClearMaskGraphic::OnDisable() {
    Zemble::UI::Graphic::OnDisable();
    Zemble::StencilMaterial::Remove(stencilMaterial_.get());
    stencilMaterial_ = nullptr;
}
