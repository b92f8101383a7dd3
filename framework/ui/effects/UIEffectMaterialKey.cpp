#include "framework/ui/effects/UIEffectMaterialKey.h"

#include <cmath>
#include <cstring>

#include "framework/ui/effects/UIEffectMath.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/base/Debug.h"

namespace Takrel {

namespace {

std::int32_t HashFloat(float value) {
    if (value == 0.0f) return 0;  // 0 and -0 are equal
    if (std::isnan(value)) return 0x7FC00000;
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::int32_t Combine(std::int32_t h, std::int32_t field) {
    // Wrapping signed arithmetic, done unsigned to stay defined.
    auto u = static_cast<std::uint32_t>(h) * 397u ^ static_cast<std::uint32_t>(field);
    return static_cast<std::int32_t>(u);
}

} // namespace

bool UIEffectMaterialKey::Equals(const UIEffectMaterialKey& o) const {
    return UIEffectMath::Same(BlurDistance, o.BlurDistance) && OverlayTexture == o.OverlayTexture &&
           OverlayColorMode == o.OverlayColorMode && UIEffectMath::Same(OverlaySpeed, o.OverlaySpeed) &&
           EnableInnerBevel == o.EnableInnerBevel && UIEffectMath::Same(HighlightColor, o.HighlightColor) &&
           HighlightColorMode == o.HighlightColorMode && UIEffectMath::Same(ShadowColor, o.ShadowColor) &&
           ShadowColorMode == o.ShadowColorMode && UIEffectMath::Same(HighlightOffset, o.HighlightOffset) &&
           GrayScale == o.GrayScale;
}

std::int32_t UIEffectMaterialKey::GetHashCode() const {
    std::int32_t h = HashFloat(BlurDistance);
    if (OverlayTexture.instanceId() != 0) h = Combine(h, OverlayTexture.instanceId());
    h = Combine(h, static_cast<std::int32_t>(OverlayColorMode));
    h = Combine(h, HashFloat(OverlaySpeed));
    h = Combine(h, EnableInnerBevel ? 1 : 0);
    h = Combine(h, static_cast<std::int32_t>(HighlightColorMode));
    h = Combine(h, static_cast<std::int32_t>(ShadowColorMode));
    h = Combine(h, GrayScale);
    return h;
}

Zemble::Material* UIEffectMaterialKey::CreateMaterial() const {
    bool overlay = OverlayTexture.instanceId() != 0 && OverlayTexture.get() != nullptr;
    if (BlurDistance == 0.0f && !overlay && !EnableInnerBevel && GrayScale == 0) return nullptr;
    Zemble::Shader* shader = Zemble::Shader::Find(kShaderName);
    if (!shader) {
        Zemble::Debug::LogError("Can not found shader: 'UI/Effect'");
        return nullptr;
    }
    Zemble::Material* material = Zemble::Material::Create(shader);
    if (BlurDistance > 0.0f) {
        material->EnableKeyword("UIEFFECT_BLUR");
        material->SetFloat("_BlurDistance", BlurDistance);
    }
    if (overlay) {
        if (OverlaySpeed > 0.0f) {
            material->EnableKeyword("UIEFFECT_OVERLAY_ANIMATION");
            material->SetFloat("_OverlaySpeed", OverlaySpeed);
        } else {
            material->EnableKeyword("UIEFFECT_OVERLAY");
        }
        material->SetTexture("_OverlayTex", OverlayTexture.get());
        material->SetInt("_OverlayColorMode", static_cast<int>(OverlayColorMode));
    }
    if (EnableInnerBevel) {
        material->EnableKeyword("UIEFFECT_INNER_BEVEL");
        material->SetColor("_HighlightColor", HighlightColor);
        material->SetInt("_HighlightColorMode", static_cast<int>(HighlightColorMode));
        material->SetColor("_ShadowColor", ShadowColor);
        material->SetInt("_ShadowColorMode", static_cast<int>(ShadowColorMode));
        material->SetVector("_HighlightOffset", Zemble::Vector4(HighlightOffset.x, HighlightOffset.y, 0.0f, 0.0f));
    }
    if (GrayScale == 255) {
        material->EnableKeyword("UIEFFECT_GRAYSCALE");
    } else if (GrayScale > 0) {
        material->EnableKeyword("UIEFFECT_GRAYSCALE_LERP");
        material->SetFloat("_GrayLerp", 1.0f - GrayScale / 255.0f);
    }
    return material;
}

} // namespace Takrel
