#include "framework/ui/display/UI3DDisplayRecord.h"

#include "framework/ui/display/UI3DDisplayCamera.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UI3DDisplayRecord)

namespace Takrel {

void UI3DDisplayRecord::Initialize(Zemble::Renderer* renderer, UI3DDisplayCamera* camera) {
    attachRenderer = Zemble::Ref<Zemble::Renderer>(renderer);
    displayCamera = Zemble::Ref<UI3DDisplayCamera>(camera);
    layer = gameObject()->layer();
    visible = renderer->enabled();
    if (Zemble::Material* material = renderer->sharedMaterial()) {
        if (Zemble::Texture* main = material->GetTexture("_MainTex")) {
            texture = Zemble::Ref<Zemble::Texture>(main);
            oldMipMapBias = main->mipMapBias();
            main->SetMipMapBias(kTakenMipMapBias);
        }
    }
}

void UI3DDisplayRecord::ManualDestroy() {
    Zemble::Renderer* renderer = attachRenderer.get();
    if (!renderer) return;
    renderer->SetEnabled(visible);
    gameObject()->SetLayer(layer);
    if (Zemble::Texture* t = texture.get()) t->SetMipMapBias(oldMipMapBias);
    attachRenderer = Zemble::Ref<Zemble::Renderer>();
    texture = Zemble::Ref<Zemble::Texture>();
}

bool UI3DDisplayRecord::IsParentOf(Zemble::Transform* objectTransform, Zemble::Transform* parentTransform) {
    for (Zemble::Transform* t = objectTransform; t; t = t->parent())
        if (t == parentTransform) return true;
    return false;
}

void UI3DDisplayRecord::OnDestroy() { ManualDestroy(); }

void UI3DDisplayRecord::OnTransformParentChanged() {
    UI3DDisplayCamera* camera = displayCamera.get();
    if (camera && IsParentOf(transform(), camera->transform())) return;
    ManualDestroy();
    Zemble::Object::Destroy(this);
}

} // namespace Takrel
