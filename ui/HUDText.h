#pragma once
// A text graphic of the HUD: the UI text's settings (its font block and the text) and mesh,
// drawn through the HUD graphic's own renderer. The mesh comes from the UI toolkit's text, run
// on a hidden stand-in object that mirrors this one's rectangle and settings, whose generators
// serve as this text's cached generators. Tracked by font while enabled, so a font atlas
// rebuild redraws it.
#include <string>

#include "platform/ui/Text.h"
#include "ui/HUDFontData.h"
#include "ui/HUDGraphic.h"

class HUDText : public HUDGraphic {
    ZEMBLE_COMPONENT(HUDText, HUDGraphic)
public:
    ~HUDText() override;

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& value);
    Zemble::Font* font() const { return m_FontData.m_Font.get(); }
    // Untracks the old font and tracks the new one.
    void SetFont(Zemble::Font* value);
    void SetFontSize(int value);
    // The font's atlas was rebuilt: the glyphs moved.
    void FontTextureChanged();
    Zemble::Texture* mainTexture() const override;
    Zemble::TextGenerator& cachedTextGenerator();
    Zemble::TextGenerator& cachedTextGeneratorForLayout();

    // Serialised.
    HUDFontData m_FontData;
    std::string m_Text;

protected:
    void OnPopulateMesh(Zemble::VertexHelper& vh) override;
    void MaterialApplied(Zemble::Material& material) override;
    void OnEnable() override;
    void OnDisable() override;
    void EngineDestroyed() override;

private:
    Zemble::UI::Text* StandIn();
    Zemble::Ref<Zemble::UI::Text> standIn_;
    bool tracked_ = false;
};
