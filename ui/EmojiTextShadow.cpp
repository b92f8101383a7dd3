/*
 * Adds the shadow by editing the finished triangle stream. Each shadowed vertex is copied to the
 * end, and the original is moved and recoloured, so the text is drawn after its shadow. Without a
 * target the stream goes back unchanged.
 */
#include "ui/EmojiTextShadow.h"

#include <algorithm>
#include <vector>

#include "platform/ui/VertexHelper.h"
#include "ui/EmojiText.h"

namespace EmojiTextSpace {

ZEMBLE_REGISTER_COMPONENT(EmojiTextShadow, ZEMBLE_FIELD(m_EffectColor), ZEMBLE_FIELD(m_EffectDistance), ZEMBLE_FIELD(m_UseGraphicAlpha))

void EmojiTextShadow::Start() {
    BaseMeshEffect::Start();
    target = GetComponent<EmojiText>();
}

void EmojiTextShadow::Dirty() {
    if (Zemble::UI::Graphic* g = graphic()) g->SetVerticesDirty();
}

void EmojiTextShadow::SetEffectColor(const Zemble::Color& value) {
    m_EffectColor = value;
    Dirty();
}

void EmojiTextShadow::SetUseGraphicAlpha(bool value) {
    m_UseGraphicAlpha = value;
    Dirty();
}

void EmojiTextShadow::SetEffectDistance(Zemble::Vector2 value) {
    value.x = std::clamp(value.x, -600.0f, 600.0f);
    value.y = std::clamp(value.y, -600.0f, 600.0f);
    // Compared after clamping, so values beyond the limit cause no redraw once the limit is
    // reached.
    if ((value - m_EffectDistance).sqrMagnitude() < 1e-10f) return;
    m_EffectDistance = value;
    Dirty();
}

void EmojiTextShadow::Modify(Zemble::VertexHelper& vh) {
    static std::vector<Zemble::UIVertex> stream;  // reused: one mesh build at a time
    vh.GetUIVertexStream(stream);
    if (target) {
        emojiGlyphs.clear();
        for (int g : target->GetEmojiIndex()) emojiGlyphs.insert(g);
        // The length before copying bounds the loop; appended vertices must not be shadowed
        // themselves.
        const size_t taken = stream.size();
        stream.reserve(taken * 2);
        const Zemble::Color32 shade(m_EffectColor);
        for (size_t k = 0; k < taken; ++k) {
            // A quad is two triangles, six stream vertices: vertex 13 belongs to quad 2.
            if (emojiGlyphs.count(int(k / 6))) continue;
            stream.push_back(stream[k]);
            Zemble::UIVertex& v = stream[k];
            v.position.x += m_EffectDistance.x;
            v.position.y += m_EffectDistance.y;
            Zemble::Color32 c = shade;
            // The alphas multiply: 128 on 128 gives 16384 / 255 = 64, so fading text fades its
            // shadow.
            if (m_UseGraphicAlpha) c.a = uint8_t(int(shade.a) * int(v.color.a) / 255);
            v.color = c;
        }
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

} // namespace EmojiTextSpace
