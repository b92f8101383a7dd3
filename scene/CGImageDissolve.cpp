/*
 * Keeps a material in step with animatable fields: Awake loads six values from the material once,
 * then each Update writes them back. Without a RawImage or a material on it, both methods leave
 * everything as it is.
 */
#include "scene/CGImageDissolve.h"

#include "platform/engine/assets/Shader.h"
#include "platform/ui/RawImage.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::CGImageDissolve, ZEMBLE_FIELD(dissloveOutlineStep), ZEMBLE_FIELD(dissloveOutlineColor),
    ZEMBLE_FIELD(dissolveAmount), ZEMBLE_FIELD(dissloveSoft), ZEMBLE_FIELD(uvDissolveSpeed), ZEMBLE_FIELD(mainColor))

namespace Takrel {

namespace {

struct Ids {
    int outlineStep = Zemble::Shader::PropertyToID("_DissloveOutlineStep");
    int outlineColor = Zemble::Shader::PropertyToID("_DissloveOutlineColor");
    int amount = Zemble::Shader::PropertyToID("_DissloveAmount");
    int soft = Zemble::Shader::PropertyToID("_DissloveSoft");
    int uvSpeed = Zemble::Shader::PropertyToID("_UVDissolveSpeed");
    int mainColor = Zemble::Shader::PropertyToID("_MainColor");
};

// The ids are looked up on the first call and then shared by all instances, so the per-frame
// update does no lookup by name.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

} // namespace

void CGImageDissolve::Awake() {
    auto* image = GetComponent<Zemble::UI::RawImage>();
    material = Zemble::Ref<Zemble::Material>(image ? image->material() : nullptr);
    if (!material) return;
    const Ids& id = PropertyIds();
    // Read before the first Update, which would otherwise overwrite the material's own look with
    // the field values.
    dissloveOutlineStep = material->GetFloat(id.outlineStep);
    dissloveOutlineColor = material->GetColor(id.outlineColor);
    dissolveAmount = material->GetFloat(id.amount);
    dissloveSoft = material->GetFloat(id.soft);
    uvDissolveSpeed = material->GetVector(id.uvSpeed);
    mainColor = material->GetColor(id.mainColor);
}

void CGImageDissolve::Update() {
    if (!material) return;
    const Ids& id = PropertyIds();
    material->SetFloat(id.outlineStep, dissloveOutlineStep);
    material->SetColor(id.outlineColor, dissloveOutlineColor);
    material->SetFloat(id.amount, dissolveAmount);
    material->SetFloat(id.soft, dissloveSoft);
    material->SetVector(id.uvSpeed, uvDissolveSpeed);
    material->SetColor(id.mainColor, mainColor);
}

} // namespace Takrel
