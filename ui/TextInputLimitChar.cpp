#include "ui/TextInputLimitChar.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Utf16.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/InputField.h"

namespace {
using EndEdit = Zemble::UI::InputField::SubmitEvent::Action;
}

std::string TextInputLimitChar::Limit(const std::string& text, int maxCharacters) {
    std::u16string units = Zemble::Utf16::FromUtf8(text);
    // Weights in hundredths, so 9 x 0.65 stays exactly below 6.
    // In 64 bits: a limit of millions of characters is millions of hundredths more.
    const long long limit = static_cast<long long>(maxCharacters) * 100;
    long long total = 0;
    size_t kept = 0;
    for (char16_t u : units) {
        int weight = u <= 0x7F ? 65 : 100;
        if (total + weight > limit) break;
        total += weight;
        ++kept;
    }
    if (kept == units.size()) return text;
    // A surrogate pair cut in half would leave an invalid character: drop the lone half.
    if (kept > 0 && units[kept - 1] >= 0xD800 && units[kept - 1] <= 0xDBFF) --kept;
    return Zemble::Utf16::ToUtf8(std::u16string_view(units).substr(0, kept));
}

void TextInputLimitChar::Awake() {
    field_ = GetComponent<Zemble::UI::InputField>();
    if (!field_) return;
    // Twice the limit, at most the largest count the field takes.
    const long long twice = 2LL * maxCharacters;
    if (twice > INT_MAX)
        Zemble::Debug::LogWarning("TextInputLimitChar: maxCharacters " + std::to_string(maxCharacters) +
                                  " is beyond the field's character limit; the field takes " + std::to_string(INT_MAX));
    field_->characterLimit = static_cast<int>(std::clamp<long long>(twice, INT_MIN, INT_MAX));
    field_->onEndEdit.AddListener(EndEdit::FromMember(this, static_cast<void (TextInputLimitChar::*)(std::string)>(&TextInputLimitChar::OnEditEnd)));
}

void TextInputLimitChar::OnDestroy() {
    if (field_)
        field_->onEndEdit.RemoveListener(
            EndEdit::FromMember(this, static_cast<void (TextInputLimitChar::*)(std::string)>(&TextInputLimitChar::OnEditEnd)));
}

void TextInputLimitChar::OnEditEnd(std::string) { OnEditEnd(); }

void TextInputLimitChar::OnEditEnd() {
    if (!field_) return;
    std::string kept = Limit(field_->text, maxCharacters);
    if (kept != field_->text) field_->SetText(kept);
}

ZEMBLE_REGISTER_COMPONENT(TextInputLimitChar, ZEMBLE_FIELD(maxCharacters))
