/*
 * Turns a string and its style into glyph quads for the canvas and into preferred sizes for
 * layout. Two generators do this with different extents: generator_ feeds OnPopulateMesh,
 * layoutGenerator_ answers the size queries, so neither disturbs the other's result. Setters mark
 * vertices and layout dirty, which also invalidates the generators. An enabled text is registered
 * with FontUpdateTracker, and FontTextureChanged discards both layouts because their texture
 * coordinates may be stale.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasUpdateRegistry.h"
#include "platform/ui/FontUpdateTracker.h"
#include "platform/ui/RectTransform.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(Text, ZEMBLE_FIELD(m_Font), ZEMBLE_FIELD_NAMED("m_Text", text_), ZEMBLE_FIELD_NAMED("m_FontSize", fontSize_),
                          ZEMBLE_FIELD_NAMED("m_FontStyle", fontStyle_), ZEMBLE_FIELD_NAMED("m_LineSpacing", lineSpacing_),
                          ZEMBLE_FIELD_NAMED("m_RichText", richText_), ZEMBLE_FIELD_NAMED("m_Alignment", alignment_),
                          ZEMBLE_FIELD_NAMED("m_AlignByGeometry", alignByGeometry_),
                          ZEMBLE_FIELD_NAMED("m_HorizontalOverflow", horizontalOverflow_),
                          ZEMBLE_FIELD_NAMED("m_VerticalOverflow", verticalOverflow_), ZEMBLE_FIELD_NAMED("m_BestFit", bestFit_),
                          ZEMBLE_FIELD_NAMED("m_MinSize", minSize_), ZEMBLE_FIELD_NAMED("m_MaxSize", maxSize_))

Text::~Text() { FontUpdateTracker::UntrackText(this); }

void Text::SetText(const std::string& value) {
    if (text_ == value) return;
    text_ = value;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(Font* value) {
    if (m_Font.get() == value) return;
    // Done while m_Font still holds the old font; the text is tracked again only after the new one
    // is in place.
    FontUpdateTracker::UntrackText(this);
    m_Font = value;
    // An inactive text is left untracked, since OnEnable registers it later.
    if (IsActive()) FontUpdateTracker::TrackText(this);
    // The texture comes from the font, so more than vertices and layout has to be refreshed.
    SetAllDirty();
}

// The setters below share a shape: store, and mark what the value changes.
#define ZEMBLE_TEXT_SETTER(Name, field, Type)  \
    void Text::Name(Type value) {              \
        if (field == value) return;            \
        field = value;                         \
        SetVerticesDirty();                    \
        SetLayoutDirty();                      \
    }
// Assigning the current value returns early and causes no rebuild.
ZEMBLE_TEXT_SETTER(SetFontSize, fontSize_, int)
ZEMBLE_TEXT_SETTER(SetFontStyle, fontStyle_, FontStyle)
ZEMBLE_TEXT_SETTER(SetLineSpacing, lineSpacing_, float)
ZEMBLE_TEXT_SETTER(SetSupportRichText, richText_, bool)
ZEMBLE_TEXT_SETTER(SetAlignment, alignment_, TextAnchor)
ZEMBLE_TEXT_SETTER(SetAlignByGeometry, alignByGeometry_, bool)
ZEMBLE_TEXT_SETTER(SetHorizontalOverflow, horizontalOverflow_, HorizontalWrapMode)
ZEMBLE_TEXT_SETTER(SetVerticalOverflow, verticalOverflow_, VerticalWrapMode)
ZEMBLE_TEXT_SETTER(SetResizeTextForBestFit, bestFit_, bool)
ZEMBLE_TEXT_SETTER(SetResizeTextMinSize, minSize_, int)
ZEMBLE_TEXT_SETTER(SetResizeTextMaxSize, maxSize_, int)
#undef ZEMBLE_TEXT_SETTER

float Text::pixelsPerUnit() const {
    Canvas* c = canvas();
    // Without a canvas, one unit counts as one pixel.
    return c ? c->scaleFactor() : 1.0f;
}

// Copies the current fields into a fresh settings object; only the extents come from the caller,
// so drawing and measuring share the same style.
TextGenerationSettings Text::GetGenerationSettings(const Vector2& extents) const {
    TextGenerationSettings s;
    s.generationExtents = extents;
    s.font = m_Font.get();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = richText_;
    s.textAnchor = alignment_;
    s.alignByGeometry = alignByGeometry_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.color = color();
    s.scaleFactor = pixelsPerUnit();
    if (RectTransform* rt = rectTransform()) s.pivot = rt->pivot();
    return s;
}

float Text::preferredWidth() {
    // Zero extents keep the current rect out of the question, so the preferred width does not feed
    // back on the width layout has already given.
    return layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings(Vector2(0, 0)));
}

float Text::preferredHeight() {
    RectTransform* rt = rectTransform();
    // Height depends on where lines wrap, so the current width is passed in: a rect 200 wide asks
    // with (200, 0). The width should be settled before this is called.
    float width = rt ? GetPixelAdjustedRect().width : 0.0f;
    return layoutGenerator_.GetPreferredHeight(text_, GetGenerationSettings(Vector2(width, 0)));
}

void Text::FontTextureChanged() {
    // Set while OnPopulateMesh runs: the layout itself may change the atlas, and reacting here
    // would re-enter the mesh build.
    if (suspendFontTextureChanged_ || IsDestroyed()) return;
    // Both are dropped even when inactive, so a later size query or enable does not reuse old
    // glyph coordinates.
    generator_.Invalidate();
    layoutGenerator_.Invalidate();
    if (!IsActive()) return;
    // Inside the graphic rebuild a new mark would wait a frame with stale coordinates.
    if (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())
        UpdateGeometry();
    else
        SetAllDirty();
}

Texture* Text::mainTexture() const {
    // Falls back to the base texture while there is no font or the font has no texture yet.
    if (m_Font && m_Font->texture()) return m_Font->texture();
    return Graphic::mainTexture();
}

void Text::SetVerticesDirty() {
    // The generator must forget its layout too, or the rebuild could reuse glyphs of the old text.
    generator_.Invalidate();
    Graphic::SetVerticesDirty();
}

void Text::SetLayoutDirty() {
    layoutGenerator_.Invalidate();
    Graphic::SetLayoutDirty();
}

void Text::OnEnable() {
    MaskableGraphic::OnEnable();
    // The atlas may have changed while the text was disabled and untracked, so an earlier layout
    // cannot be relied on.
    generator_.Invalidate();
    FontUpdateTracker::TrackText(this);
}

void Text::OnDisable() {
    // Undoes OnEnable in reverse order.
    FontUpdateTracker::UntrackText(this);
    MaskableGraphic::OnDisable();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Comes before the font check, so a text that lost its font ends with an empty mesh instead of
    // its old glyphs.
    vh.Clear();
    if (!m_Font) return;
    // Glyphs this layout asks for may grow the atlas; this text lays out anyway.
    bool wasSuspended = suspendFontTextureChanged_;
    suspendFontTextureChanged_ = true;
    Rect r = GetPixelAdjustedRect();
    generator_.PopulateWithErrors(text_, GetGenerationSettings(Vector2(r.width, r.height)));
    // Restores the earlier value instead of writing false, so a nested call does not lift the
    // suspension of an outer one.
    suspendFontTextureChanged_ = wasSuspended;

    const auto& verts = generator_.verts();
    const auto& chars = generator_.characters();
    // The visible count is capped by the character list, which is indexed below.
    int count = std::min(generator_.characterCountVisible(), int(chars.size()));
    UIVertex quad[4];
    for (int u = 0; u < count; ++u) {
        int g = generator_.GlyphIndex(u);
        // Glyph g owns vertices g*4 to g*4+3: glyph 2 uses 8 to 11 and needs at least 12 in the
        // list.
        if (g >= 0 && size_t(g) * 4 + 3 < verts.size()) {
            for (int k = 0; k < 4; ++k) quad[k] = verts[size_t(g) * 4 + size_t(k)];
        } else {
            // A character without a glyph gets a quad with all four corners at its cursor
            // position. It draws nothing but keeps one quad per visible character, so quad u still
            // belongs to character u.
            UIVertex v;
            v.position = Vector3(chars[size_t(u)].cursorPos.x, chars[size_t(u)].cursorPos.y, 0);
            v.color = Color32(color());
            for (int k = 0; k < 4; ++k) quad[k] = v;
        }
        vh.AddUIVertexQuad(quad);
    }
}

} // namespace Zemble::UI
