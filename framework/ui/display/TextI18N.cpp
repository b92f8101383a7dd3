#include "framework/ui/display/TextI18N.h"

#include "framework/assets/FontPool.h"
#include "framework/core/LogSystem.h"
#include "framework/core/Logger.h"
#include "framework/ui/binding/UIVariableBindText.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT_WITH(Takrel::TextI18N,
                               (Zemble::ComponentOptions().DisallowMultiple().Requires<Zemble::UI::Text>()),
                               ZEMBLE_FIELD(font))

namespace Takrel {
namespace {
Logger& Log() { return LogSystem::GetLogger("TextI18N"); }
} // namespace

void TextI18N::TranslateText() {
    auto* textComponent = GetComponent<Zemble::UI::Text>();
    if (!textComponent) return;
    I18NFont* table = font.get();
    if (!table) {
        UpdateText(textComponent);
        return;
    }
    Zemble::SystemLanguage language = I18N::Language();
    AssetID asset = table->FindFont(language);
    if (asset.IsEmpty()) {
        Log().LogError("The text {0} can not find font for language: {1}", gameObject()->name(),
                       std::string(Zemble::SystemLanguageName(language)));
        HoldPoolFont(nullptr);
        textComponent->SetFont(Zemble::Font::builtin());
        return;
    }
    LoadFontRuntime(textComponent, asset, language);
}

void TextI18N::UpdateText(Zemble::UI::Text* textComponent) {
    std::string translated = GetText();
    if (auto* binder = GetComponent<UIVariableBindText>()) {
        binder->SetFormat(translated);
        return;
    }
    textComponent->SetText(translated);
}

void TextI18N::LoadFontRuntime(Zemble::UI::Text* textComponent, const AssetID& fontAsset, Zemble::SystemLanguage language) {
    Zemble::Ref<TextI18N> self(this);
    Zemble::Ref<Zemble::UI::Text> target(textComponent);
    FontPool::Instance().Load(fontAsset, [self, target, language](Zemble::Font* loaded) {
        TextI18N* me = self.get();
        Zemble::UI::Text* text = target.get();
        // A load that is out of date, or whose component or text is gone, gives the font back.
        if (!me || !text || language != I18N::Language()) {
            if (loaded) FontPool::Instance().Free(loaded, false);
            return;
        }
        me->HoldPoolFont(loaded);
        text->SetFont(loaded);
        me->UpdateText(text);
    });
}

void TextI18N::HoldPoolFont(Zemble::Font* poolFont) {
    // Each pool load counts one reference, the same font again included: the one held goes back.
    if (Zemble::Font* held = poolFont_.get()) FontPool::Instance().Free(held, false);
    poolFont_ = Zemble::Ref<Zemble::Font>(poolFont);
}

void TextI18N::OnDestroy() {
    HoldPoolFont(nullptr);
    Translatable::OnDestroy();
}

} // namespace Takrel
