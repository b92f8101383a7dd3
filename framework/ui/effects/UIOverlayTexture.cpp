/*
 * Feeds an overlay through two channels: texture, colour mode and speed go into the material key
 * held by the object's UIMaterialEffect, and each vertex's place on the overlay goes into uv1
 * during a vertex rebuild. The setters defined here and OnEnable end in Refresh, which rewrites
 * the key and asks for a new material. The texture mode concerns only the vertices and stays out
 * of the key.
 */
#include "framework/ui/effects/UIOverlayTexture.h"

#include "framework/core/ComponentExtensions.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::UIOverlayTexture,
                               (Zemble::ComponentOptions().DisallowMultiple().Requires<Takrel::UIMaterialEffect>()),
                               ZEMBLE_FIELD(overlayTexture), ZEMBLE_FIELD(colorMode), ZEMBLE_FIELD(textureMode),
                               ZEMBLE_FIELD(speed))

namespace Takrel {

void UIOverlayTexture::SetOverlayTexture(Zemble::Texture2D* value) {
    if (overlayTexture == Zemble::Ref<Zemble::Texture2D>(value)) return;
    overlayTexture = value;
    Refresh();
}

void UIOverlayTexture::SetColorMode(ColorModeEnum value) {
    if (colorMode == value) return;
    colorMode = value;
    Refresh();
}

void UIOverlayTexture::SetSpeed(float value) {
    if (UIEffectMath::Same(speed, value)) return;
    speed = value;
    Refresh();
}

void UIOverlayTexture::Refresh() {
    // Found (or added) once, then kept: a holder that died with its object is not added again.
    if (materialEffect.instanceId() == 0) materialEffect = ComponentExtensions::GetOrAddComponent<UIMaterialEffect>(this);
    UIMaterialEffect* holder = materialEffect.get();
    if (!holder) return;
    // Other material effects keep their settings in the same key, so it is read, changed in three
    // fields and written back whole; a fresh key would wipe theirs.
    UIEffectMaterialKey key = holder->MaterialKey();
    key.OverlayTexture = Zemble::Ref<Zemble::Texture>(overlayTexture.get());
    key.OverlayColorMode = colorMode;
    key.OverlaySpeed = speed;
    holder->SetMaterialKey(key);
    holder->MarkDirty();
}

void UIOverlayTexture::OnEnable() {
    UIMeshEffect::OnEnable();
    Refresh();
}

void UIOverlayTexture::OnDisable() {
    UIMeshEffect::OnDisable();
    UIMaterialEffect* holder = materialEffect.get();
    if (!holder) return;
    UIEffectMaterialKey key = holder->MaterialKey();
    // Only the texture leaves the key; the holder and the other settings stay.
    key.OverlayTexture = Zemble::Ref<Zemble::Texture>();
    holder->SetMaterialKey(key);
    holder->MarkDirty();
}

std::vector<Zemble::UIVertex>* UIOverlayTexture::Modify(std::vector<Zemble::UIVertex>& list) {
    if (textureMode == TextureModeEnum::GlobalTextArea || textureMode == TextureModeEnum::GlobalFullRect) {
        Extent e = textureMode == TextureModeEnum::GlobalFullRect ? FullRectExtent(rectTransform()) : TextAreaExtent(list);
        // In an area from (0, 0) to (200, 100), a vertex at (50, 75) gets uv1 (0.25, 0.75): 50 /
        // 200 across and 1 - 25 / 100 up.
        for (Zemble::UIVertex& v : list)
            v.uv1 = Zemble::Vector4(UIEffectMath::Ratio(v.position.x - e.xMin, e.width()),
                                    1.0f - UIEffectMath::Ratio(e.yMax - v.position.y, e.height()), 0.0f, 0.0f);
        return &list;
    }
    // Follows the corner order of a text quad: top-left is (0, 1) and bottom-right (1, 0), with
    // the two shared corners repeated.
    static constexpr float kLocal[6][2] = {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}, {0, 1}};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const float* uv = kLocal[i % 6];
        list[i].uv1 = Zemble::Vector4(uv[0], uv[1], 0.0f, 0.0f);
    }
    return &list;
}

} // namespace Takrel
