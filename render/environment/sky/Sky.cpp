/*
 * Draws the sky from a colour gradient baked into a texture one pixel wide, with optional sun,
 * moon and space layers. Each Update() makes sure the material exists, rebakes gradients marked
 * dirty and writes the current settings to the material. A blend to a second gradient goes through
 * StartBlending(), UpdateBlending() and StopBlending(), in that order; the last two only log a
 * warning when no blend is running.
 */
#include "render/environment/sky/Sky.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/ValueCodecs.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/RenderSettings.h"

ZEMBLE_REGISTER_COMPONENT(Vesk::Rendering::Environment::Sky, ZEMBLE_FIELD(SkyboxShader), ZEMBLE_FIELD(SkyGradient),
                          ZEMBLE_FIELD(TextureSize), ZEMBLE_FIELD(SpaceTex), ZEMBLE_FIELD(SunColor),
                          ZEMBLE_FIELD(SunOffset), ZEMBLE_FIELD(MoonTex), ZEMBLE_FIELD(MoonRotX), ZEMBLE_FIELD(MoonRotY),
                          ZEMBLE_FIELD(MoonSize), ZEMBLE_FIELD(MoonAlpha), ZEMBLE_FIELD(SpaceRotX),
                          ZEMBLE_FIELD(SpaceRotY), ZEMBLE_FIELD(SpaceRotZ), ZEMBLE_FIELD(SpaceAlpha),
                          ZEMBLE_FIELD(Stretch), ZEMBLE_FIELD(Exposure))

namespace Vesk::Rendering::Environment {

namespace {
constexpr int kDontSave = 52;
}

Zemble::Gradient Sky::DefaultGradient() {
    Zemble::Gradient g;
    g.SetKeys({Zemble::GradientColorKey(Zemble::Color(0.94f, 0.97f, 0.83f, 1), 0),
               Zemble::GradientColorKey(Zemble::Color(0.35f, 0.45f, 0.62f, 1), 1)},
              {Zemble::GradientAlphaKey(1, 0), Zemble::GradientAlphaKey(1, 1)});
    return g;
}

int Sky::TextureHeight() const {
    switch (TextureSize) {
    case EnumTextureSize::_32x1:
    case EnumTextureSize::_64x1:
    case EnumTextureSize::_128x1:
    case EnumTextureSize::_256x1:
    case EnumTextureSize::_512x1:
    // The enumerator's number is used directly as the height in pixels, so the two must stay
    // equal.
    case EnumTextureSize::_1024x1: return int(TextureSize);
    }
    // A height of 1 would divide by zero when baking; scene data may hold anything.
    Zemble::Debug::LogWarningFormat("【渐变天空盒】TextureSize {0} is not a valid size; using 32", int(TextureSize));
    return 32;
}

// Copies the keys, so later edits to the argument have no effect. The flag makes the next update
// rebake the texture.
void Sky::SetGradient(const Zemble::Gradient& gradient) {
    SkyGradient.SetKeys(gradient.colorKeys(), gradient.alphaKeys());
    gradientDirty = true;
}

void Sky::StartBlending(const Zemble::Gradient* gradient) {
    // A null target leaves a blend already in progress untouched.
    if (!gradient) {
        Zemble::Debug::LogWarning("【渐变天空盒】Gradient为null");
        return;
    }
    isBlending = true;
    blendGradient.SetKeys(gradient->colorKeys(), gradient->alphaKeys());
    blendFactor = 0;
    blendDirty = true;
}

void Sky::UpdateBlending(float factor) {
    if (!isBlending) {
        Zemble::Debug::LogWarning("【渐变天空盒】没有在blending状态");
        return;
    }
    // Stored without clamping and sent to the shader by the next UpdateMaterial().
    blendFactor = factor;
}

void Sky::StopBlending() {
    if (!isBlending) {
        Zemble::Debug::LogWarning("【渐变天空盒】没有在blending状态");
        return;
    }
    // The target becomes the base gradient whatever factor was reached. Clearing isBlending lets
    // the next update switch the blend keyword off.
    SkyGradient.SetKeys(blendGradient.colorKeys(), blendGradient.alphaKeys());
    gradientDirty = true;
    isBlending = false;
}

bool Sky::EnsureMaterial() {
    if (!runtimeMaterial) {
        if (!SkyboxShader) return false;
        runtimeMaterial = Zemble::Material::Create(SkyboxShader.get());
        runtimeMaterial->SetHideFlags(kDontSave);
    }
    // Assigned on every update, so this sky takes the slot back if something else has replaced it.
    Zemble::RenderSettings::skybox = runtimeMaterial;
    return true;
}

void Sky::Update() {
    if (!EnsureMaterial()) {
        Zemble::Debug::LogWarning("【渐变天空盒】无法创建天空盒材质，天空盒已关闭");
        // Disabling stops further updates, so the warning is not repeated every frame.
        SetEnabled(false);
        return;
    }
    UpdateMaterial();
}

void Sky::OnDisable() {
    // Update() creates the material again after the next enable, and the flags set below force
    // fresh bakes.
    if (runtimeMaterial) Zemble::Object::DestroyImmediate(runtimeMaterial);
    runtimeMaterial = {};
    gradientDirty = true;
    blendDirty = true;
}

void Sky::OnValidate() {
    // A disabled sky needs no mark here, since OnDisable() already leaves the flag set.
    if (isActiveAndEnabled()) gradientDirty = true;
}

void Sky::Bake(Zemble::Ref<Zemble::Texture2D>& texture, const Zemble::Gradient& gradient, bool& dirty) {
    const int height = TextureHeight();
    if (!texture || texture->height() != height) {
        if (texture) Zemble::Object::DestroyImmediate(texture);
        // RGB24 has no alpha channel, so the gradient's alpha keys do not reach the texture.
        texture = Zemble::Object::Create<Zemble::Texture2D>(1, height, Zemble::TextureFormat::RGB24, false);
        texture->SetWrapMode(Zemble::TextureWrapMode::Clamp);
        texture->SetFilterMode(Zemble::FilterMode::Bilinear);
        texture->SetAnisoLevel(1);
        texture->SetHideFlags(kDontSave);
        // A new texture holds no gradient yet, so it must be baked even when the keys are
        // unchanged.
        dirty = true;
    }
    if (!dirty) return;
    // Dividing by height - 1 makes the first row sample exactly 0 and the last exactly 1: with 32
    // rows, row 31 gives 31 / 31.
    for (int i = 0; i < height; ++i) texture->SetPixel(0, i, gradient.Evaluate(float(i) / float(height - 1)));
    texture->Apply();
    dirty = false;
}

void Sky::UpdateMaterial() {
    Zemble::Material* m = runtimeMaterial.get();
    if (!m) return;
    Bake(gradientTexture, SkyGradient, gradientDirty);
    m->SetTexture("_MainTex", gradientTexture.get());
    m->SetFloat("_Stretch", Stretch);
    m->SetFloat("_Exposure", Exposure);

    // Rec. 601 luma, ignoring alpha. The threshold is the smallest positive float, so black turns
    // the sun off while a faint (0.1, 0, 0), at 0.0299, keeps it on.
    const float gray = 0.299f * SunColor.r + 0.587f * SunColor.g + 0.114f * SunColor.b;
    if (gray < std::numeric_limits<float>::denorm_min()) {
        m->DisableKeyword("SUN_ON");
        m->EnableKeyword("SUN_OFF");
    } else {
        m->DisableKeyword("SUN_OFF");
        m->EnableKeyword("SUN_ON");
        m->SetColor("_SunColor", SunColor);
        m->SetFloat("_SunOffset", SunOffset);
    }

    // Each keyword of the pair is disabled before the other is enabled, so both are never on
    // together. The moon's properties are written only while it shows.
    if (MoonAlpha <= 0) {
        m->DisableKeyword("MOON_ON");
        m->EnableKeyword("MOON_OFF");
    } else {
        m->DisableKeyword("MOON_OFF");
        m->EnableKeyword("MOON_ON");
        m->SetTexture("_MoonTex", MoonTex.get());
        const Zemble::Vector3 d = Zemble::Quaternion::Euler(MoonRotX, MoonRotY, 0) * Zemble::Vector3::forward;
        // xyz is the moon's direction and w falls as MoonSize grows: 0 gives 8, 0.5 gives 4.25 and
        // 1 gives 0.5.
        m->SetVector("_MoonDirSize", Zemble::Vector4(d.x, d.y, d.z, Zemble::Mathf::Lerp(8.0f, 0.5f, MoonSize)));
        m->SetFloat("_MoonAlpha", MoonAlpha);
    }

    if (SpaceAlpha <= 0) {
        m->DisableKeyword("SPACE_ON");
        m->DisableKeyword("SPACE_OFF");
    } else {
        m->DisableKeyword("SPACE_OFF");
        m->EnableKeyword("SPACE_ON");
        m->SetTexture("_SpaceTex", SpaceTex.get());
        // A pure rotation, with no offset and unit scale.
        m->SetMatrix("_SpaceTrans", Zemble::Matrix4x4::TRS(Zemble::Vector3::zero,
                                                           Zemble::Quaternion::Euler(SpaceRotX, SpaceRotY, SpaceRotZ),
                                                           Zemble::Vector3::one));
        m->SetFloat("_SpaceAlpha", SpaceAlpha);
    }

    // This early return skips the rest of the method, so settings needed without a blend must be
    // written above it.
    if (!isBlending) {
        m->DisableKeyword("BLEND_ON");
        return;
    }
    // Baked only during a blend; StartBlending() sets the flag, so a new target is picked up here.
    Bake(blendTexture, blendGradient, blendDirty);
    m->EnableKeyword("BLEND_ON");
    m->SetTexture("_BlendTex", blendTexture.get());
    m->SetFloat("_BlendFactor", blendFactor);
}

} // namespace Vesk::Rendering::Environment
