#pragma once
// The holder of an object's effect-material key. The material effects (blur, grey, inner bevel,
// overlay) write their settings into the key; this component hands the graphic the shared
// material for it, through the stencil step of a maskable graphic.
#include "framework/ui/effects/UIEffectMaterialKey.h"
#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/Graphic.h"

namespace Takrel {

class UIMaterialEffect : public Zemble::ScriptBehaviour, public Zemble::UI::IMaterialModifier {
    ZEMBLE_COMPONENT(UIMaterialEffect, Zemble::ScriptBehaviour)
public:
    UIEffectMaterialKey MaterialKey() const { return materialKey; }
    // A different key gives back the material held for the old one; the next material rebuild
    // takes the new one. Nothing is redrawn by this alone (MarkDirty).
    void SetMaterialKey(const UIEffectMaterialKey& value);
    // Asks the graphic for a material rebuild.
    void MarkDirty();
    Zemble::Material* GetModifiedMaterial(Zemble::Material* baseMaterial) override;

    // The cached material this component holds a count of, or null.
    Zemble::Material* heldMaterial() const { return material.get(); }

    Zemble::Ref<Zemble::UI::Graphic> graphic;
    UIEffectMaterialKey materialKey;
    Zemble::Ref<Zemble::Material> material;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void GiveBack();
};

} // namespace Takrel
