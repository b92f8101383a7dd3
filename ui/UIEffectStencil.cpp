/*
 * Writes its five stencil fields into the material copies that the UIEffect on the same object
 * manages. OnEnable must find that effect first, since Write and Update do nothing without it.
 */
#include "ui/UIEffectStencil.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"
#include "ui/UIEffect.h"

ZEMBLE_REGISTER_COMPONENT(UIEffectStencil, ZEMBLE_FIELD(stencil), ZEMBLE_FIELD(stencilComp), ZEMBLE_FIELD(stencilOp),
                          ZEMBLE_FIELD(readMask), ZEMBLE_FIELD(writeMask))

UIEffect* UIEffectStencil::effect() const { return static_cast<UIEffect*>(effect_.get()); }

void UIEffectStencil::Write() {
    UIEffect* target = effect();
    if (!target) return;
    // Fields are read at each write, so changes made during the repeat frames still take effect.
    target->ForEachMaterialCopy([this](Zemble::Material& m) {
        m.SetFloat("_Stencil", static_cast<float>(stencil));
        m.SetFloat("_StencilComp", static_cast<float>(stencilComp));
        m.SetFloat("_StencilOp", static_cast<float>(stencilOp));
        m.SetFloat("_StencilReadMask", static_cast<float>(readMask));
        m.SetFloat("_StencilWriteMask", static_cast<float>(writeMask));
    });
}

void UIEffectStencil::OnEnable() {
    effect_ = GetComponent<UIEffect>();
    frames_ = 0;
    done_ = false;
    Write();
}

void UIEffectStencil::OnDisable() { effect_ = nullptr; }

void UIEffectStencil::Update() {
    if (done_ || !effect()) return;
    Write();
    // Together with the write in OnEnable this makes 21 writes. Frames without a living effect
    // aren't counted.
    if (++frames_ >= kRepeatFrames) done_ = true;
}
