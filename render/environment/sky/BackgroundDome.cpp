/*
 * Keeps a dome mesh and a runtime material ready and offers itself to the pipeline as its skybox.
 * OnEnable registers only when Prepare has both; Draw then hands them to SkyDraw, and OnDisable
 * destroys the material and unregisters. OnValidate rebuilds what an edit has made stale.
 */
#include "render/environment/sky/BackgroundDome.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/render/RenderSettings.h"
#include "render/environment/sky/SkyDomeMesh.h"
#include "render/environment/sky/SkyDraw.h"
#include "render/pipeline/frame/Features.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::BackgroundDome, ZEMBLE_FIELD(SkyDome), ZEMBLE_FIELD(Shader),
                          ZEMBLE_FIELD(texture), ZEMBLE_FIELD(MainTexST), ZEMBLE_FIELD(DrawLayer),
                          ZEMBLE_FIELD(preTexture))

namespace Vesk::Rendering::Environment {

namespace {
constexpr int kDontSave = 52;
}

void BackgroundDome::Awake() { initialTexture = texture; }

bool BackgroundDome::EnsureMaterial() {
    // An existing material is kept as it is, even if the shader field has changed since;
    // OnValidate destroys it first when a new one is needed.
    if (runtimeMaterial) return true;
    if (!Shader || !texture) return false;
    runtimeMaterial = Zemble::Material::Create(Shader.get());
    runtimeMaterial->SetTexture("_MainTex", texture.get());
    runtimeMaterial->SetVector("_MainTex_ST", MainTexST);
    runtimeMaterial->SetHideFlags(kDontSave);
    return true;
}

bool BackgroundDome::UpdateMaterial() {
    if (!runtimeMaterial) return false;
    runtimeMaterial->SetTexture("_MainTex", texture.get());
    runtimeMaterial->SetVector("_MainTex_ST", MainTexST);
    return true;
}

// The order matters: a missing mesh stops the chain before any material is created, and the update
// needs the material that EnsureMaterial provides.
bool BackgroundDome::Prepare() { return SkyDomeMesh::Ensure(SkyDome, domeMesh) && EnsureMaterial() && UpdateMaterial(); }

void BackgroundDome::OnEnable() {
    if (Prepare()) SRP::Features::Instance().skybox = this;
}

void BackgroundDome::DestroyMaterial() {
    if (runtimeMaterial) Zemble::Object::DestroyImmediate(runtimeMaterial);
    runtimeMaterial = {};
}

void BackgroundDome::OnDisable() {
    DestroyMaterial();
    SkyDraw::Unregister(this);
}

void BackgroundDome::OnValidate() {
    // A disabled dome must not build a material here, since the OnDisable that would destroy it
    // has already run or will not come.
    if (!isActiveAndEnabled()) return;
    if (runtimeMaterial && (runtimeMaterial->shader() != Shader.get() ||
                            runtimeMaterial->GetTexture("_MainTex") != texture.get()))
        DestroyMaterial();
    Prepare();
}

void BackgroundDome::Draw(SRP::PipelineContext& context) {
    // After a failed rebuild or a disable there is nothing to draw with, and the call does
    // nothing.
    if (!domeMesh || !runtimeMaterial) return;
    SkyDraw::DrawDome(context, domeMesh.get(), runtimeMaterial.get());
}

void BackgroundDome::ChangeSceneAtmosphere(const Zemble::Color&, float, float, bool usePreTexture) {
    // Without a preTexture nothing is recorded, not even the fog. With one, the fog is saved in
    // either case, but a false usePreTexture leaves the earlier selection in place.
    if (!preTexture) return;
    savedFogColor = Zemble::RenderSettings::fogColor;
    savedFogStart = Zemble::RenderSettings::fogStartDistance;
    savedFogEnd = Zemble::RenderSettings::fogEndDistance;
    if (usePreTexture) selectedTexture = preTexture;
}

void BackgroundDome::RecoverSceneAtmosphere() {
    if (selectedTexture) initialTexture = selectedTexture;
}

} // namespace Vesk::Rendering::Environment
