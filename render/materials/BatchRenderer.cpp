#include "render/materials/BatchRenderer.h"

#include "render/materials/ShaderProperty.h"
#include "render/materials/TakrelRenderer.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Renderer.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::BatchRenderer, ZEMBLE_FIELD(templateMaterial), ZEMBLE_FIELD(mainTexture))

namespace Takrel {

namespace {
// The engine's text form of an object: its name and its type.
std::string ObjectText(const Zemble::Object& object) { return object.name() + " (" + object.TypeName() + ")"; }
} // namespace

void BatchRenderer::Refresh() {
    Zemble::Material* source = templateMaterial.get();
    Zemble::Texture* texture = mainTexture.get();
    if (!source || !texture) return;
    Zemble::Material* material = Zemble::Material::Create(*source);
    material->SetName(Zemble::Format("{0}:{1}", source->name(), ObjectText(*texture)));
    material->SetTexture(ShaderProperty::MainTex(), texture);
    material->SetHideFlags(Zemble::HideFlags::HideAndDontSave);
    built_ = material;
    if (auto* wrapper = gameObject()->GetComponent<TakrelRenderer>()) {
        wrapper->SetMaterials(TakrelRenderer::MaterialArray{Zemble::Ref<Zemble::Material>(material)});
        return;
    }
    if (auto* renderer = gameObject()->GetComponent<Zemble::Renderer>()) renderer->SetSharedMaterial(material);
}

void BatchRenderer::OnDestroy() {
    // Only the last built copy is known; earlier ones went with the renderer they were given to.
    if (built_) Zemble::Object::Destroy(built_.get());
}

} // namespace Takrel
