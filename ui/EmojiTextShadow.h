#pragma once
// A drop shadow for an emoji text that leaves its emoji quads without a shadow copy.
#include <unordered_set>

#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/ui/BaseMeshEffect.h"

namespace EmojiTextSpace {

class EmojiText;

class EmojiTextShadow : public Zemble::UI::BaseMeshEffect {
    ZEMBLE_COMPONENT(EmojiTextShadow, Zemble::UI::BaseMeshEffect)
public:
    const Zemble::Color& effectColor() const { return m_EffectColor; }
    void SetEffectColor(const Zemble::Color& value);
    const Zemble::Vector2& effectDistance() const { return m_EffectDistance; }
    // Each axis limited to +-600.
    void SetEffectDistance(Zemble::Vector2 value);
    bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    // Serialised.
    Zemble::Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Zemble::Vector2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;

protected:
    void Start() override;
    void Modify(Zemble::VertexHelper& vh) override;

private:
    void Dirty();
    Zemble::Ref<EmojiText> target;
    std::unordered_set<int> emojiGlyphs;
};

} // namespace EmojiTextSpace
