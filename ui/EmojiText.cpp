/*
 * Turns marked-up text into a mesh of glyph, emoji and underline quads, and routes clicks to
 * listeners by button id. A text change runs Parse, which fills parsedText_, then FitToContent,
 * which sizes the rectangle from it; the mesh follows later in OnPopulateMesh. The emoji handle
 * ties these steps together: the parse is made under it, and the mesh build and button builder
 * look glyphs up by it. Glyph indices are generator vertex indices divided by four.
 */
#include "ui/EmojiText.h"

#include <cmath>
#include <exception>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/VertexHelper.h"
#include "ui/EmojiTextUnderLineBuilder.h"

namespace EmojiTextSpace {

ZEMBLE_REGISTER_COMPONENT(EmojiText, ZEMBLE_FIELD(_workingRowWidth), ZEMBLE_FIELD(_minRowWidth), ZEMBLE_FIELD(_lineMode),
                          ZEMBLE_FIELD(_lineScale), ZEMBLE_FIELD(_lineOffset), ZEMBLE_FIELD(_iconScale), ZEMBLE_FIELD(_bigIconScale),
                          ZEMBLE_FIELD(_buttonScale), ZEMBLE_FIELD(_padding), ZEMBLE_FIELD(_autoPadding),
                          ZEMBLE_FIELD(_autoPaddingLineSpacing), ZEMBLE_FIELD(_lineSpacingOffset), ZEMBLE_FIELD(_longIconScale),
                          ZEMBLE_FIELD(_enableGray))

void EmojiText::Awake() {
    Text::Awake();
    // The handle has to exist before Parse uses it, and FitToContent measures the string that
    // Parse produces.
    emojiHandle_ = EmojiTextUtil::AllocEmojiTextHandle();
    buttonBuilder_.Init(emojiHandle_, this);
    Parse();
    FitToContent();
}

void EmojiText::OnDestroy() {
    if (emojiHandle_ >= 0) EmojiTextUtil::ReleaseEmojiTextHandle(emojiHandle_);
    // With the handle at -1 a repeated call releases nothing, and the button builder no longer
    // points at this object.
    emojiHandle_ = -1;
    buttonBuilder_.Init(-1, nullptr);
    Clear();
    Text::OnDestroy();
}

void EmojiText::Parse() {
    EmojiTextSetting setting;
    setting.fontSize = fontSize();
    setting.iconScale = _iconScale;
    setting.bigIconScale = _bigIconScale;
    setting.longIconScale = _longIconScale;
    setting.workingRowWidth = _workingRowWidth;
    setting.enableGray = _enableGray;
    setting.owner = this;
    // Lets the parser lay out a trial string at the working row width, with a height so large that
    // it hardly limits the text. Null tells the parser that the layout failed.
    auto layout = [this](const std::string& s) -> const Zemble::TextGenerator* {
        Zemble::TextGenerator& generator = cachedTextGeneratorForLayout();
        generator.Invalidate();
        if (!generator.Populate(s, GetGenerationSettings(Zemble::Vector2(_workingRowWidth, 99999)))) return nullptr;
        return &generator;
    };
    parsedText_ = EmojiTextUtil::ParseEmojiText(emojiHandle_, text_, setting, layout);
    // The same generator serves the preferred-size measures, so the trial layout is dropped before
    // they use it.
    cachedTextGeneratorForLayout().Invalidate();
}

void EmojiText::SetText(const std::string& value) {
    if (value.empty()) {
        text_.clear();
        Parse();
        FitToContent();
        SetVerticesDirty();
        return;
    }
    // The comparison is with the raw markup, not with parsedText_.
    if (value == text_) return;
    text_ = value;
    Parse();
    FitToContent();
    SetVerticesDirty();
    SetLayoutDirty();
}

void EmojiText::Clear() {
    text_.clear();
    parsedText_.clear();
    buttonBuilder_.Clear();
    clickListeners_.clear();
}

Zemble::Vector2 EmojiText::GetRectSize() const {
    Zemble::RectTransform* rt = rectTransform();
    return rt ? rt->rect().size() : Zemble::Vector2();
}

// The generator's measures are in local units already.
float EmojiText::preferredWidth() {
    return cachedTextGeneratorForLayout().GetPreferredWidth(parsedText_, GetGenerationSettings(GetRectSize()));
}

float EmojiText::preferredHeight() {
    return cachedTextGeneratorForLayout().GetPreferredHeight(parsedText_, GetGenerationSettings(GetRectSize()));
}

// Width is settled first because the height depends on where lines wrap. With row limits 20 and
// 200, padding (10, 4) and a measured width of 250, w becomes 200 and the width 210; a text height
// of 30 at that width then gives 4 + 30 + 1 = 35.
void EmojiText::FitToContent() {
    Zemble::RectTransform* rt = rectTransform();
    if (!rt) return;
    const Zemble::Vector2 size = GetRectSize();
    float w = cachedTextGeneratorForLayout().GetPreferredWidth(parsedText_, GetGenerationSettings(size));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, when the working width is smaller than the minimum.
    w = std::clamp(w, _minRowWidth, std::max(_minRowWidth, _workingRowWidth));
    const float width = _padding.x + w;
    const float h = cachedTextGeneratorForLayout().GetPreferredHeight(parsedText_, GetGenerationSettings(Zemble::Vector2(width, size.y)));
    const float height = _padding.y + h + 1;
    if (width != size.x || height != size.y) rt->SetSizeDelta(Zemble::Vector2(width, height));
}

// These values are read while the mesh is built, so a change asks for new vertices without a new
// parse or fit.
#define EMOJI_TEXT_SETTER(Name, field, Type) \
    void EmojiText::Name(Type value) {        \
        if (field == value) return;           \
        field = value;                        \
        SetVerticesDirty();                   \
    }
EMOJI_TEXT_SETTER(SetLineMode, _lineMode, LineMode)
EMOJI_TEXT_SETTER(SetLineScale, _lineScale, float)
EMOJI_TEXT_SETTER(SetLineOffset, _lineOffset, float)
EMOJI_TEXT_SETTER(SetEnableGray, _enableGray, bool)
#undef EMOJI_TEXT_SETTER

// The scales reach the size tags at the next text change.
#define EMOJI_SCALE_SETTER(Name, field)      \
    void EmojiText::Name(float value) {      \
        if (field == value) return;          \
        field = std::max(value, 0.0f);       \
        SetVerticesDirty();                  \
    }
EMOJI_SCALE_SETTER(SetIconScale, _iconScale)
EMOJI_SCALE_SETTER(SetBigIconScale, _bigIconScale)
EMOJI_SCALE_SETTER(SetLongIconScale, _longIconScale)
#undef EMOJI_SCALE_SETTER

void EmojiText::SetPadding(const Zemble::Vector2& value) {
    // The limit is on the squared length: moves shorter than 0.00001 units count as no change.
    if ((value - _padding).sqrMagnitude() < 1e-10f) return;
    _padding = value;
    FitToContent();
}

void EmojiText::SetAutoPadding(bool value) {
    if (_autoPadding == value) return;
    _autoPadding = value;
    FitToContent();
}

void EmojiText::OnPopulateMesh(Zemble::VertexHelper& vh) {
    if (!font()) return;
    // BuildMesh adds the button regions again glyph by glyph, so the old ones have to go first.
    buttonBuilder_.Clear();
    // The earlier state is restored afterwards, not plain false, so a suspension set by a caller
    // outlasts this build.
    const bool wasSuspended = fontTextureChangedSuspended();
    SetFontTextureChangedSuspended(true);
    BuildMesh(vh);
    // Resumed on every way out of the build.
    SetFontTextureChangedSuspended(wasSuspended);
    // The generator is lent only for the length of the build, and the underline builder's state is
    // static, shared by all texts, so both are cleared before another text builds.
    EmojiTextUtil::SetGenerator(emojiHandle_, nullptr);
    EmojiTextUnderLineBuilder::Reset();
}

void EmojiText::BuildMesh(Zemble::VertexHelper& vh) {
    const Zemble::Rect r = GetPixelAdjustedRect();
    Zemble::TextGenerator& generator = cachedTextGenerator();
    generator.PopulateWithErrors(parsedText_, GetGenerationSettings(Zemble::Vector2(r.width, r.height)));
    const std::vector<Zemble::UIVertex>& verts = generator.verts();
    vh.Clear();
    if (verts.empty()) return;
    // Generator positions are divided by the pixels per unit: at 2 pixels per unit, x = 30 becomes
    // 15 in local units.
    const float u = 1.0f / pixelsPerUnit();
    const Zemble::Vector2 first(verts[0].position.x * u, verts[0].position.y * u);
    // How far pixel alignment would move the first vertex; zero when it already lies on the pixel
    // grid or no adjustment applies.
    const Zemble::Vector2 offset = Zemble::RectTransformUtility::PixelAdjustPoint(first, GetTransform(), canvas()) - first;
    if (!EmojiTextUtil::Record(emojiHandle_)) return;
    EmojiTextUtil::SetGenerator(emojiHandle_, &generator);
    EmojiTextUnderLineBuilder::Reset();
    const int count = int(verts.size());
    if (offset.sqrMagnitude() >= 1e-10f) {
        for (int i = 0; i + 3 < count; i += 4) {
            for (int k = 0; k < 4; ++k) {
                quadScratch_[k] = verts[size_t(i + k)];
                quadScratch_[k].position = quadScratch_[k].position * u;
                quadScratch_[k].position.x += offset.x;
                quadScratch_[k].position.y += offset.y;
            }
            vh.AddUIVertexQuad(quadScratch_);
        }
        return;
    }
    // The index advances by a whole glyph or strip for an emoji and by one vertex for plain text,
    // so emoji are looked up only at a glyph's first corner.
    for (int i = 0; i < count;) {
        EmojiInfo info;
        if (i % 4 == 0 && EmojiTextUtil::GetEmoji(emojiHandle_, i / 4, info)) {
            if (info.advanced & kLongIcon) {
                // At least one cell is taken, so the walk moves on even when the table gives a
                // count of zero or less.
                const int cells = std::max(1, info.emojiCount);
                // A truncated layout may not hold every cell: the walk ends at the vertex list (the
                // count comes from the table, any int: compared without the product).
                if (cells > (count - i) / 4) break;
                AddLongIconStrip(verts[size_t(i)], verts[size_t(i + 2)], info, u, vh);
                // The region runs from the first cell's top-left to the last cell's bottom-right.
                // With i = 8 and 3 cells the last quad is vertices 16 to 19, and 8 + 12 - 2 = 18
                // is its bottom-right corner.
                buttonBuilder_.AddRegion(i, verts[size_t(i)].position, verts[size_t(i + 4 * cells - 2)].position);
                i += 4 * cells;
            } else {
                if (i + 4 > count) break;
                AddEmojiQuad(verts, i, info, u, vh);
                buttonBuilder_.AddRegion(i, verts[size_t(i)].position, verts[size_t(i + 2)].position);
                i += 4;
            }
            continue;
        }
        Zemble::UIVertex& v = quadScratch_[i % 4];
        // Copying the whole vertex also clears any uv1 that an earlier emoji or flashing glyph
        // left in the scratch quad.
        v = verts[size_t(i)];
        v.position = v.position * u;
        if (EmojiTextUtil::IsFlashing(emojiHandle_, i / 4)) v.uv1 = Zemble::Vector4(flashMarker.x, flashMarker.y, 0, 0);
        if (i % 4 == 3) {
            vh.AddUIVertexQuad(quadScratch_);
            // The fourth corner completes the glyph: i - 3 is its top-left and i - 1 its
            // bottom-right. Positions are passed unscaled because AddRegion does its own scaling.
            buttonBuilder_.AddRegion(i - 3, verts[size_t(i - 3)].position, verts[size_t(i - 1)].position);
            EmojiTextUnderLineBuilder::Feed(emojiHandle_, this, i, verts, vh);
        }
        ++i;
    }
}

void EmojiText::AddEmojiQuad(const std::vector<Zemble::UIVertex>& verts, int i, const EmojiInfo& e, float u, Zemble::VertexHelper& vh) {
    const float d = e.size_x / 64.0f;
    // Bottom-left, bottom-right, top-right, top-left of the glyph.
    const int order[4] = {i + 3, i + 2, i + 1, i};
    // The atlas rectangle is drawn in by d on each side, 1/64 of the cell width, so that filtering
    // does not pick up neighbouring cells. A cell 0.125 wide is inset by about 0.002.
    const Zemble::Vector4 uv1[4] = {{e.x + d, e.y + d, 0, 0},
                                    {e.x + e.size_x - d, e.y + d, 0, 0},
                                    {e.x + e.size_x - d, e.y + e.size_y - d, 0, 0},
                                    {e.x + d, e.y + e.size_y - d, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        Zemble::UIVertex v = verts[size_t(order[k])];
        v.position = v.position * u;
        v.tangent = _enableGray ? Zemble::Vector4(0, 0, 1, 0) : Zemble::Vector4(0, 0, 0, 0);
        v.uv1 = uv1[k];
        quadScratch_[k] = v;
    }
    vh.AddUIVertexQuad(quadScratch_);
}

void EmojiText::AddLongIconStrip(const Zemble::UIVertex& v0, const Zemble::UIVertex& v2, const EmojiInfo& e, float u,
                                 Zemble::VertexHelper& vh) {
    // Written as negated comparisons so that NaN positions or sizes are turned away too.
    if (!(v2.position.x > v0.position.x) || e.emojiCount < 1 || !(e.size_x > 0)) return;
    // Cells per atlas row and the start column come from the table: numbers no atlas has (or
    // past an int) draw nothing.
    const float rowCells = std::floor(1.0f / e.size_x), startColumn = std::floor(e.x / e.size_x);
    // The range is checked while the values are still floats, since converting a float that does
    // not fit into an int is undefined.
    if (!(rowCells >= 1 && rowCells <= 65536 && startColumn > -65536 && startColumn < rowCells)) return;
    const int perRow = int(rowCells);
    int column = int(startColumn);
    // One placeholder glyph sets the width of each cell; the strip grows to the right from its
    // left edge.
    const float gw = (v2.position.x - v0.position.x) * u;
    const float top = v0.position.y * u, bottom = v2.position.y * u;
    const float d = e.size_x / 64.0f;
    float left = v0.position.x * u, cx = e.x, cy = e.y;
    // Draws one quad for each atlas row the icon touches. With size_x 0.25, x 0.5 and 5 cells, a
    // row holds 4 and the start column is 2: the first quad takes min(4 - 2, 5) = 2 cells, the
    // second the remaining 3 from column 0.
    for (int remaining = e.emojiCount; remaining > 0;) {
        const int n = std::min(perRow - column, remaining);
        // A cell outside its atlas row (a bad table) would never advance.
        if (n <= 0) break;
        const float right = left + float(n) * gw;
        const float xs[4] = {left, right, right, left};
        const float ys[4] = {top, top, bottom, bottom};
        // Cells are taken as square, so size_x serves as the height as well; the inset applies to
        // the ends of the run, not between its cells.
        const Zemble::Vector4 uv1[4] = {{cx + d, cy + e.size_x - d, 0, 0},
                                        {cx - d + e.size_x * float(n), cy + e.size_x - d, 0, 0},
                                        {cx - d + e.size_x * float(n), cy + d, 0, 0},
                                        {cx + d, cy + d, 0, 0}};
        for (int k = 0; k < 4; ++k) {
            Zemble::UIVertex v;
            v.position = Zemble::Vector3(xs[k], ys[k], 0);
            v.uv0 = Zemble::Vector4(1, 1, 0, 0);
            v.uv1 = uv1[k];
            quadScratch_[k] = v;
        }
        vh.AddUIVertexQuad(quadScratch_);
        left = right;
        // The icon continues at the start of the next atlas row, one cell higher in v, while on
        // screen it goes on along the same line.
        cx = 0;
        cy += e.size_x;
        column = 0;
        remaining -= n;
    }
}

int EmojiText::HitButton(const Zemble::Vector2& screenPoint) const {
    Zemble::Canvas* c = canvas();
    if (!c || !c->worldCamera()) return -1;
    Zemble::Vector2 local;
    if (!Zemble::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, c->worldCamera(), local)) return -1;
    // The regions are in local units, which is why the screen point is converted first.
    return buttonBuilder_.HitTest(local, _buttonScale);
}

bool EmojiText::Raycast(const Zemble::Vector2& screenPoint, const Zemble::Camera* eventCamera) {
    // Both tests must pass, so a button area widened by _buttonScale counts only where the base
    // raycast also accepts the point.
    return Text::Raycast(screenPoint, eventCamera) && HitButton(screenPoint) >= 0;
}

void EmojiText::OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) {
    if (eventData.button != Zemble::EventSystems::PointerEventData::InputButton::Left) return;
    // The point where the press began decides the button, not the point of release.
    const int id = HitButton(eventData.pressPosition);
    if (id < 0) return;
    auto found = clickListeners_.find(id);
    // A button without a listener, or with an empty one, swallows the click quietly.
    if (found == clickListeners_.end() || found->second.IsNull()) return;
    // A standard exception from the listener is logged here and does not reach the event code that
    // called.
    try {
        found->second(eventData.pressPosition.x, eventData.pressPosition.y);
    } catch (const std::exception& error) {
        Zemble::Debug::LogError(error.what());
    }
}

} // namespace EmojiTextSpace
