#include "ui/HUDText.h"

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/ui/VertexHelper.h"
#include "ui/HUDContext.h"
#include "ui/HUDStandIn.h"

ZEMBLE_REGISTER_COMPONENT(HUDText, ZEMBLE_FIELD(m_FontData), ZEMBLE_FIELD(m_Text))

HUDText::~HUDText() = default;

void HUDText::SetText(const std::string& value) {
    if (value == m_Text) return;
    m_Text = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void HUDText::SetFont(Zemble::Font* value) {
    if (value == font()) return;
    // Must come before the font is replaced, while font() still returns the one this text was
    // tracked under.
    if (tracked_) HUDContext::Instance().UntrackText(this);
    m_FontData.m_Font = value;
    tracked_ = false;
    // A disabled text only stores the font; OnEnable tracks it later.
    if (isActiveAndEnabled() && value) {
        HUDContext::Instance().TrackText(this);
        tracked_ = true;
    }
    // The font supplies the texture, so the material changes too.
    SetAllDirty();
}

void HUDText::SetFontSize(int value) {
    if (value == m_FontData.m_FontSize) return;
    m_FontData.m_FontSize = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void HUDText::FontTextureChanged() {
    if (!IsAlive()) return;
    SetVerticesDirty();
}

Zemble::Texture* HUDText::mainTexture() const {
    if (Zemble::Font* f = font())
        if (Zemble::Texture* t = f->texture()) return t;
    return Zemble::Texture2D::whiteTexture();
}

Zemble::UI::Text* HUDText::StandIn() {
    if (!standIn_) standIn_ = HUDStandIn::Make<Zemble::UI::Text>("HUDText mesh");
    Zemble::UI::Text* t = standIn_.get();
    HUDStandIn::MatchRect(t->rectTransform(), rectTransform());
    t->color_ = m_Color;
    t->m_Font = m_FontData.m_Font;
    t->text_ = m_Text;
    t->fontSize_ = m_FontData.m_FontSize;
    t->fontStyle_ = m_FontData.m_FontStyle;
    t->lineSpacing_ = m_FontData.m_LineSpacing;
    t->richText_ = m_FontData.m_RichText;
    t->alignment_ = m_FontData.m_Alignment;
    t->alignByGeometry_ = m_FontData.m_AlignByGeometry;
    t->horizontalOverflow_ = m_FontData.m_HorizontalOverflow;
    t->verticalOverflow_ = m_FontData.m_VerticalOverflow;
    t->bestFit_ = m_FontData.m_BestFit;
    t->minSize_ = m_FontData.m_MinSize;
    t->maxSize_ = m_FontData.m_MaxSize;
    return t;
}

Zemble::TextGenerator& HUDText::cachedTextGenerator() { return StandIn()->cachedTextGenerator(); }

Zemble::TextGenerator& HUDText::cachedTextGeneratorForLayout() { return StandIn()->cachedTextGeneratorForLayout(); }

void HUDText::OnPopulateMesh(Zemble::VertexHelper& vh) {
    // Clearing removes the old glyphs when the font is gone.
    if (!font()) {
        vh.Clear();
        return;
    }
    StandIn()->PopulateMesh(vh);
}

// Added to each texel by the UI shader: an alpha-only glyph texel (0, 0, 0, 0.4) becomes (1, 1, 1,
// 0.4), so the text colour shows and the glyph keeps its shape.
void HUDText::MaterialApplied(Zemble::Material& material) { material.SetColor("_TextureSampleAdd", Zemble::Color(1, 1, 1, 0)); }

void HUDText::OnEnable() {
    HUDGraphic::OnEnable();
    if (!tracked_ && font()) {
        HUDContext::Instance().TrackText(this);
        tracked_ = true;
    }
}

void HUDText::OnDisable() {
    HUDGraphic::OnDisable();
    if (tracked_) HUDContext::Instance().UntrackText(this);
    tracked_ = false;
}

void HUDText::EngineDestroyed() {
    // Untracks here as well, in case the text is still tracked, so that HUDContext keeps no
    // pointer to a destroyed text.
    if (tracked_) HUDContext::Instance().UntrackText(this);
    tracked_ = false;
    HUDGraphic::EngineDestroyed();
    HUDStandIn::Release(standIn_);
}
