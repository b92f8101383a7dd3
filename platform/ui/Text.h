#pragma once
// Text: a graphic that shows a string in a font. Its TextGenerator lays the string out in the
// rectangle; the mesh holds one quad per UTF-16 unit the generator kept (units without a glyph:
// spaces, breaks, tag characters, get a zero-area quad at their pen position), so mesh effects
// can find a unit's quad at four times its index.
#include <string>

#include "platform/engine/assets/Font.h"
#include "platform/engine/assets/TextAnchor.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/MaskableGraphic.h"
#include "platform/ui/TextGenerator.h"

namespace Zemble::UI {

class Text : public MaskableGraphic, public ILayoutElement {
    ZEMBLE_COMPONENT(Text, MaskableGraphic)
public:
    ~Text() override;

    virtual const std::string& text() const { return text_; }
    virtual void SetText(const std::string& value);
    Font* font() const { return m_Font.get(); }
    void SetFont(Font* value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle value);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor value);
    bool alignByGeometry() const { return alignByGeometry_; }
    void SetAlignByGeometry(bool value);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode value);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int value);
    int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int value);

    // Pixels per local unit the glyphs are made at (the canvas's scale factor).
    float pixelsPerUnit() const;
    // The generator of the drawn mesh, and the one layout questions use.
    TextGenerator& cachedTextGenerator() { return generator_; }
    TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }
    TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
    // Width of the text on one line per line break; height of the text wrapped at the
    // rectangle's width (local units).
    virtual float preferredWidth();
    virtual float preferredHeight();
    // The layout's questions (the measures above; no minimum, no flexibility).
    float preferredWidth() const override { return const_cast<Text*>(this)->preferredWidth(); }
    float preferredHeight() const override { return const_cast<Text*>(this)->preferredHeight(); }
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}

    // The font's atlas was rebuilt: lay out again. Ignored while suspended (a text whose own
    // layout asked for glyphs is already laying out).
    virtual void FontTextureChanged();
    bool fontTextureChangedSuspended() const { return suspendFontTextureChanged_; }
    void SetFontTextureChangedSuspended(bool value) { suspendFontTextureChanged_ = value; }

    Texture* mainTexture() const override;
    void SetVerticesDirty() override;
    void SetLayoutDirty() override;

    // Serialised.
    Ref<Font> m_Font;
    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool alignByGeometry_ = false;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TextGenerator generator_;
    TextGenerator layoutGenerator_;
    bool suspendFontTextureChanged_ = false;
};

} // namespace Zemble::UI
