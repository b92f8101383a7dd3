#pragma once
// Translatable: the base of a component that shows one translatable text (context, text,
// optional plural) and translates it again whenever I18N announces a change while it is enabled.
#include <string>

#include "framework/ui/display/I18N.h"
#include "framework/ui/display/ITranslatable.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class Translatable : public Zemble::ScriptBehaviour, public ITranslatable {
    ZEMBLE_COMPONENT(Translatable, Zemble::ScriptBehaviour)
public:
    const std::string& Context() const final { return context; }
    const std::string& Text() const final { return text; }
    const std::string& PluralText() const final { return pluralText; }
    int32_t Number() const { return number; }
    void SetNumber(int32_t value) { number = value; }

    // The context look-up, or the plural one when there is a plural text.
    std::string GetText() const;
    virtual void TranslateText() = 0;

    std::string context;
    std::string text;
    std::string pluralText;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unlisten();
    I18N::ListenHandle listenHandle;
    int32_t number = 0;
};

} // namespace Takrel
