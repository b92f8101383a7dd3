#pragma once
// Limits an input field's text by a weighted length: a 16-bit unit that is one byte in UTF-8
// (U+0000..U+007F) weighs 0.65, any other unit 1. The text is cut at the end of each edit.
#include <string>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Zemble::UI {
class InputField;
}

class TextInputLimitChar : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(TextInputLimitChar, Zemble::ScriptBehaviour)
public:
    static constexpr float kNarrowWeight = 0.65f;

    // The longest start of `text` whose weight stays within `maxCharacters`.
    static std::string Limit(const std::string& text, int maxCharacters);
    // Applies the limit to the field's text now (also the end-of-edit handler).
    void OnEditEnd(std::string text);
    void OnEditEnd();

    int maxCharacters = 6;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Zemble::Ref<Zemble::UI::InputField> field_;
};
