/*
 * Draws a cloud layer each frame from a dome mesh and a runtime material. OnEnable prepares both,
 * Update pushes the current settings and submits the mesh, and OnDisable destroys the material. If
 * the mesh, shader or texture is not available, Update draws nothing.
 */
#include "render/environment/sky/Cloud.h"

#include "platform/engine/core/Object.h"
#include "platform/engine/render/Graphics.h"
#include "render/environment/sky/SkyDomeMesh.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::Cloud, ZEMBLE_FIELD(SkyDome), ZEMBLE_FIELD(CloudShader),
                          ZEMBLE_FIELD(CloudTexture), ZEMBLE_FIELD(CloudTextureTiling), ZEMBLE_FIELD(AlphaSaturation),
                          ZEMBLE_FIELD(RotateSpeed), ZEMBLE_FIELD(SkyColor), ZEMBLE_FIELD(EnableLightColor),
                          ZEMBLE_FIELD(LightColor), ZEMBLE_FIELD(LightStep), ZEMBLE_FIELD(LightStrength),
                          ZEMBLE_FIELD(LightTransform))

namespace Vesk::Rendering::Environment {

namespace {
constexpr int kDontSave = 52;
}

bool Cloud::EnsureMaterial() {
    if (runtimeMaterial) return true;
    if (!CloudShader || !CloudTexture) return false;
    runtimeMaterial = Zemble::Material::Create(CloudShader.get());
    // The texture is set only here, at creation; UpdateMaterial does not push it, so OnValidate
    // has to remake the material when the texture changes.
    runtimeMaterial->SetTexture("_MainTex", CloudTexture.get());
    runtimeMaterial->SetHideFlags(kDontSave);
    return true;
}

bool Cloud::UpdateMaterial() {
    if (!runtimeMaterial) return false;
    Zemble::Material* m = runtimeMaterial.get();
    m->SetInt("_TexTiling", CloudTextureTiling);
    m->SetFloat("_AlphaSaturation", AlphaSaturation);
    m->SetFloat("_RotateSpeed", RotateSpeed);
    m->SetColor("_SkyColor", SkyColor);
    if (EnableLightColor) {
        m->EnableKeyword("LIGHT_COLOR");
        m->SetColor("_LightColor", LightColor);
        m->SetFloat("_LightStep", LightStep);
        m->SetFloat("_LightStrength", LightStrength);
        // Without a transform, the direction last written to the material stays in force.
        if (LightTransform) {
            const Zemble::Vector3 f = LightTransform->forward();
            // The forward vector is negated to point back towards the light: a light shining
            // straight down, (0, -1, 0), gives (0, 1, 0). The w of 0 marks a direction, not a
            // position.
            m->SetVector("_LightDir", Zemble::Vector4(-f.x, -f.y, -f.z, 0));
        }
    } else {
        m->DisableKeyword("LIGHT_COLOR");
    }
    return true;
}

void Cloud::OnEnable() {
    if (SkyDomeMesh::Ensure(SkyDome, domeMesh) && EnsureMaterial()) UpdateMaterial();
}

void Cloud::DestroyMaterial() {
    if (runtimeMaterial) Zemble::Object::DestroyImmediate(runtimeMaterial);
    runtimeMaterial = {};
}

void Cloud::OnDisable() { DestroyMaterial(); }

void Cloud::OnValidate() {
    // Building while disabled would leave a material that no coming OnDisable cleans up.
    if (!isActiveAndEnabled()) return;
    if (runtimeMaterial && (runtimeMaterial->shader() != CloudShader.get() ||
                            runtimeMaterial->GetTexture("_MainTex") != CloudTexture.get()))
        DestroyMaterial();
    // Running the enable path again recreates whatever was destroyed and pushes the edited values.
    OnEnable();
}

void Cloud::Update() {
    if (!domeMesh || !runtimeMaterial) return;
    // Repeated each frame so that script changes and a turning light show at once.
    UpdateMaterial();
    // The identity matrix draws the mesh vertices as world positions, so the transform of the
    // SkyDome object plays no part here.
    Zemble::Graphics::DrawMesh(domeMesh.get(), Zemble::Matrix4x4::identity, runtimeMaterial.get(), 0, 0);
}

} // namespace Vesk::Rendering::Environment
