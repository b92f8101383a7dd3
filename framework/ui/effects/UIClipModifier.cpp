#include "framework/ui/effects/UIClipModifier.h"

#include "platform/engine/core/Application.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIClipModifier)

namespace Takrel {

Zemble::Material* UIClipModifier::GetModifiedMaterial(Zemble::Material* baseMaterial) {
    if (!baseMaterial) return nullptr;
    Zemble::Material* made = Zemble::Material::Create(*baseMaterial);
    made->EnableKeyword(kClipKeyword);
    DestroyCopy();
    copy_ = made;
    return made;
}

void UIClipModifier::DestroyCopy() {
    if (Zemble::Material* old = copy_.get()) {
        if (Zemble::Application::isPlaying()) Zemble::Object::Destroy(old);
        else Zemble::Object::DestroyImmediate(old);
    }
    copy_.Reset();
}

void UIClipModifier::OnEnable() {
    if (auto* graphic = GetComponent<Zemble::UI::Graphic>()) graphic->SetMaterialDirty();
}

void UIClipModifier::OnDisable() {
    DestroyCopy();
    if (auto* graphic = GetComponent<Zemble::UI::Graphic>()) graphic->SetMaterialDirty();
}

void UIClipModifier::OnDestroy() { DestroyCopy(); }

} // namespace Takrel
