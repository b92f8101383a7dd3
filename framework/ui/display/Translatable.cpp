/*
 * Looks up a component's text through I18N and ties its language listener to the enabled state.
 */
#include "framework/ui/display/Translatable.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::Translatable, ZEMBLE_FIELD(context), ZEMBLE_FIELD(text), ZEMBLE_FIELD(pluralText))

namespace Takrel {

std::string Translatable::GetText() const {
    if (pluralText.empty()) return I18N::GetParticularString(context, text);
    return I18N::GetParticularPluralString(context, text, pluralText, number);
}

void Translatable::Awake() { TranslateText(); }

void Translatable::OnEnable() {
    // Dropping an earlier handle first keeps the component from being registered twice.
    Unlisten();
    // The callback holds a bare this, so it must be unregistered before the component goes away.
    listenHandle = I18N::ListenLanguageChanged([this] { TranslateText(); });
}

void Translatable::OnDisable() { Unlisten(); }

// Destroying disables first; this covers a component destroyed without that notice.
void Translatable::OnDestroy() { Unlisten(); }

void Translatable::Unlisten() {
    if (!listenHandle) return;
    if (listenHandle->listed) I18N::UnlistenLanguageChanged(listenHandle);
    listenHandle.reset();
}

} // namespace Takrel
