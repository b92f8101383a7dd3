/*
 * Holds a count of one shared material from the UIEffectMaterials cache and puts it on the graphic
 * in place of the base material. A key change only drops the held material; the next
 * GetModifiedMaterial call while enabled fetches the new one, so a caller that wants it shown must
 * also call MarkDirty. Disabling keeps the count, and destruction gives it back.
 */
#include "framework/ui/effects/UIMaterialEffect.h"

#include "framework/ui/effects/UIEffectMaterials.h"
#include "platform/ui/MaskableGraphic.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UIMaterialEffect,
                               (Zemble::ComponentOptions().DisallowMultiple().Requires<Zemble::UI::Graphic>()))

namespace Takrel {

void UIMaterialEffect::Awake() { graphic = GetComponent<Zemble::UI::Graphic>(); }

void UIMaterialEffect::OnEnable() { MarkDirty(); }

void UIMaterialEffect::OnDisable() { MarkDirty(); }

void UIMaterialEffect::OnDestroy() { GiveBack(); }

void UIMaterialEffect::GiveBack() {
    // Only a live material is counted by the cache (an engine reset takes the cache's too).
    if (Zemble::Material* held = material.get()) UIEffectMaterials::Free(held);
    // Cleared so that the count is given back only once and the next rebuild fetches by the
    // current key.
    material.Reset();
}

void UIMaterialEffect::SetMaterialKey(const UIEffectMaterialKey& value) {
    if (materialKey.Equals(value)) return;
    materialKey = value;
    GiveBack();
}

void UIMaterialEffect::MarkDirty() {
    if (Zemble::UI::Graphic* g = graphic.get()) g->SetMaterialDirty();
}

Zemble::Material* UIMaterialEffect::GetModifiedMaterial(Zemble::Material* baseMaterial) {
    Zemble::Material* result = baseMaterial;
    if (enabled()) {
        if (!material) material = UIEffectMaterials::Get(materialKey);
        if (Zemble::Material* held = material.get()) result = held;
    }
    if (auto* maskable = dynamic_cast<Zemble::UI::MaskableGraphic*>(graphic.get()))
        return maskable->MaskableGraphic::GetModifiedMaterial(result);
    return result;
}

} // namespace Takrel
