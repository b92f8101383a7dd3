#include "framework/ui/effects/UIBlur.h"

#include "framework/core/ComponentExtensions.h"
#include "framework/ui/effects/UIEffectMath.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UIBlur, (Zemble::ComponentOptions().DisallowMultiple().Requires<Takrel::UIMaterialEffect>()),
                               ZEMBLE_FIELD(blur))

namespace Takrel {

void UIBlur::Awake() { Refresh(); }

void UIBlur::SetBlur(float value) {
    if (UIEffectMath::Same(blur, value)) return;
    blur = value;
    Refresh();
}

void UIBlur::OnEnable() { WriteBlur(blur); }

void UIBlur::OnDisable() { WriteBlur(0.0f); }

void UIBlur::Refresh() { WriteBlur(isActiveAndEnabled() ? blur : 0.0f); }

void UIBlur::WriteBlur(float value) {
    if (materialEffect.instanceId() == 0) materialEffect = ComponentExtensions::GetOrAddComponent<UIMaterialEffect>(this);
    UIMaterialEffect* holder = materialEffect.get();
    if (!holder) return;
    UIEffectMaterialKey key = holder->MaterialKey();
    key.BlurDistance = value;
    holder->SetMaterialKey(key);
    holder->MarkDirty();
}

void UIBlur::OnDestroy() {
    UIMaterialEffect* holder = materialEffect.get();
    if (!holder) return;
    UIEffectMaterialKey key = holder->MaterialKey();
    key.BlurDistance = 0.0f;
    holder->SetMaterialKey(key);
    holder->MarkDirty();
}

} // namespace Takrel
