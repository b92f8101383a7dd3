/*
 * Copies the grey level into the material key held by the object's UIMaterialEffect, then marks
 * that holder dirty. Awake and a changed value write it, and destruction sets it back to 0.
 */
#include "framework/ui/effects/UIGrayscale.h"

#include <cstdint>

#include "framework/core/ComponentExtensions.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UIGrayscale,
                               (Zemble::ComponentOptions().DisallowMultiple().Requires<Takrel::UIMaterialEffect>()),
                               ZEMBLE_FIELD(grayscale))

namespace Takrel {

void UIGrayscale::Awake() { Refresh(); }

void UIGrayscale::SetGrayScale(int value) {
    if (grayscale == value) return;
    grayscale = value;
    Refresh();
}

void UIGrayscale::Refresh() {
    if (materialEffect.instanceId() == 0) materialEffect = ComponentExtensions::GetOrAddComponent<UIMaterialEffect>(this);
    UIMaterialEffect* holder = materialEffect.get();
    if (!holder) return;
    // Starts from the current key so that the fields of other effects survive the write.
    UIEffectMaterialKey key = holder->MaterialKey();
    // 300 becomes 44 and -1 becomes 255.
    key.GrayScale = static_cast<std::uint8_t>(static_cast<unsigned>(grayscale) & 0xFFu);
    holder->SetMaterialKey(key);
    holder->MarkDirty();
}

void UIGrayscale::OnDestroy() {
    // Uses the holder already found and adds none to an object that is going away.
    UIMaterialEffect* holder = materialEffect.get();
    if (!holder) return;
    UIEffectMaterialKey key = holder->MaterialKey();
    key.GrayScale = 0;
    holder->SetMaterialKey(key);
    holder->MarkDirty();
}

} // namespace Takrel
