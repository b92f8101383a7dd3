#pragma once
// TextI18N: translates the UI text on its object and, with a font table, switches the text to
// the font of the current language from the font pool. It holds one pool font at a time and
// gives it back when it takes another and when it is destroyed.
#include "framework/ui/display/I18NFont.h"
#include "framework/ui/display/Translatable.h"
#include "platform/engine/assets/Font.h"
#include "platform/ui/Text.h"

namespace Takrel {

class TextI18N : public Translatable {
    ZEMBLE_COMPONENT(TextI18N, Translatable)
public:
    void TranslateText() override;
    // The translated text goes to the object's text binder as its format, else to the text.
    void UpdateText(Zemble::UI::Text* textComponent);
    void LoadFontRuntime(Zemble::UI::Text* textComponent, const AssetID& fontAsset, Zemble::SystemLanguage language);

    Zemble::Ref<I18NFont> font;

protected:
    void OnDestroy() override;

private:
    void HoldPoolFont(Zemble::Font* poolFont);
    Zemble::Ref<Zemble::Font> poolFont_;
};

} // namespace Takrel
