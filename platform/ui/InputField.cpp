/*
 * Keeps the text as UTF-8 and turns it into UTF-16 for each edit, so that the caret, the limit and
 * surrogate pairs are all counted in the same units. Typed characters go through Insert, which
 * validates them and checks the limit; deletions go straight to Assign, which stores the text,
 * refreshes the label and raises onValueChanged. Activation saves the text so that a cancelled
 * edit can restore it. Callbacks may destroy or close the field, so code that goes on after one
 * checks for that first.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/engine/base/Utf16.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/input/Input.h"
#include "platform/ui/Text.h"

namespace Zemble::UI {

ZEMBLE_REGISTER_COMPONENT(InputField, ZEMBLE_FIELD(text), ZEMBLE_FIELD(characterLimit),
                          ZEMBLE_FIELD_NAMED("m_TextComponent", textComponent), ZEMBLE_FIELD_NAMED("m_Placeholder", placeholder))

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::u16string ToUtf16(const std::string& utf8) { return Utf16::FromUtf8(utf8); }

// Cuts to `limit` units without splitting a pair.
void Limit(std::u16string& s, int limit) {
    // A limit of 0 or less means none. With limit 3 and the units a, b, high, low, s[3] is the low
    // half, so the cut moves back to 2 and the whole pair goes.
    if (limit <= 0 || static_cast<int>(s.size()) <= limit) return;
    std::size_t n = static_cast<std::size_t>(limit);
    if (IsLow(s[n]) && n > 0 && IsHigh(s[n - 1])) --n;
    s.resize(n);
}

} // namespace

// A text set before enabling has not been through Assign, so the limit is applied here, without
// raising onValueChanged.
void InputField::OnEnable() {
    Selectable::OnEnable();
    std::u16string units = ToUtf16(text);
    Limit(units, characterLimit);
    text = Utf16::ToUtf8(units);
    caret_ = std::clamp(caret_, 0, static_cast<int>(units.size()));
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->SetText(text);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty());
}

// The caller sets the caret first; it is clamped even when the text turns out equal, since the
// limit may have cut the value. Invoking the listeners comes last because no member may be touched
// after them.
void InputField::Assign(std::u16string value, bool sendCallback) {
    Limit(value, characterLimit);
    std::string utf8 = Utf16::ToUtf8(value);
    caret_ = std::clamp(caret_, 0, static_cast<int>(value.size()));
    if (utf8 == text) return;
    text = utf8;
    UpdateLabel();
    // The listeners get the value, not the field's own string: one of them may change it
    // or destroy the field before the next one reads it.
    if (sendCallback) onValueChanged.Invoke(utf8);
}

void InputField::SetText(const std::string& value) { Assign(ToUtf16(value), true); }

void InputField::SetTextWithoutNotify(const std::string& value) { Assign(ToUtf16(value), false); }

void InputField::SetCaretPosition(int value) {
    std::u16string units = ToUtf16(text);
    caret_ = std::clamp(value, 0, static_cast<int>(units.size()));
    // A caret may not stand inside a pair: with one pair as the whole text, position 1 becomes 0.
    if (caret_ > 0 && caret_ < static_cast<int>(units.size()) && IsLow(units[caret_]) && IsHigh(units[caret_ - 1])) --caret_;
}

void InputField::Append(char16_t c) {
    caret_ = static_cast<int>(ToUtf16(text).size());
    Insert(c);
}

void InputField::Insert(char32_t c) {
    std::u16string added;
    if (c >= 0x10000) {
        if (c > 0x10FFFF) return;
        // For example 0x1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and lower bits
        // 0x200 give 0xDE00.
        char32_t v = c - 0x10000;
        added = {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
    } else {
        char16_t unit = static_cast<char16_t>(c);
        if (onValidateInput) {
            caret_ = std::clamp(caret_, 0, static_cast<int>(ToUtf16(text).size()));
            // Called from a copy with copies: the validator may replace itself, edit or close
            // the field; a field it closed takes nothing more.
            const bool wasFocused = isFocused();
            AliveCheck alive(this);
            OnValidateInput validator = onValidateInput;
            const std::string before = text;
            unit = validator(before, caret_, unit);
            // Only a field that was focused before the call counts as closed, so Append also works
            // on an unfocused one.
            if (!alive || (wasFocused && !isFocused())) return;
        }
        if (unit == 0) return;
        added = std::u16string(1, unit);
    }
    // Read after the validator: it may have edited this field itself (and moved the caret).
    std::u16string units = ToUtf16(text);
    caret_ = std::clamp(caret_, 0, static_cast<int>(units.size()));
    // Refused whole, since Assign would otherwise cut the end: with limit 5, typing at the start
    // of "hello" would push out the "o". A pair needs two free units.
    if (characterLimit > 0 && static_cast<int>(units.size() + added.size()) > characterLimit) return;
    units.insert(static_cast<std::size_t>(caret_), added);
    caret_ += static_cast<int>(added.size());
    Assign(std::move(units), true);
}

void InputField::ActivateInputField() {
    // Selection and click both lead here; the second call returns, so originalText_ stays the text
    // from the start of the edit.
    if (!IsActive() || !IsInteractable() || allowInput_) return;
    allowInput_ = true;
    wasCanceled_ = false;
    originalText_ = text;
    caret_ = static_cast<int>(ToUtf16(text).size());
}

void InputField::DeactivateInputField() {
    if (!allowInput_) return;
    // Cleared before any callback, so a listener that disables or deselects the field cannot end
    // the same edit twice.
    allowInput_ = false;
    AliveCheck alive(this);
    // Restoring goes through SetText, so onValueChanged is raised if the text had changed, and its
    // listeners may destroy the field.
    if (wasCanceled_) SetText(originalText_);
    if (!alive) return;
    wasCanceled_ = false;
    const std::string value = text;
    onEndEdit.Invoke(value);
}

void InputField::OnSelect(EventSystems::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(EventSystems::BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(EventSystems::PointerEventData& eventData) {
    if (eventData.button != EventSystems::PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(EventSystems::BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    // Reopens a field that stayed selected after its edit ended; a focused one ignores the submit.
    if (!isFocused()) ActivateInputField();
}

void InputField::OnUpdateSelected(EventSystems::BaseEventData& eventData) {
    if (!isFocused()) return;
    // The keys of this frame, in the order they came (the characters are inputString's).
    std::vector<InputEvent> events = Input::FrameEvents();
    AliveCheck alive(this);
    for (const InputEvent& e : events) {
        // Every edit runs the field's scripts, which may close or destroy it.
        if (!alive || !isFocused()) break;
        if (e.kind != InputEvent::Kind::KeyDown) continue;
        // Read anew for each event, because the previous key or a script it ran may have changed
        // the text.
        std::u16string units = ToUtf16(text);
        int size = static_cast<int>(units.size());
        auto pairBefore = [&](int at) { return at >= 2 && IsLow(units[at - 1]) && IsHigh(units[at - 2]); };
        auto pairAfter = [&](int at) { return at + 1 < size && IsHigh(units[at]) && IsLow(units[at + 1]); };
        // Each handled key uses continue to go to the next event; only the default case reaches
        // the character insertion below the switch.
        switch (e.key) {
        case KeyCode::Backspace:
            if (caret_ > 0) {
                // Behind a pair, Backspace takes both units: caret 2 becomes 0.
                int n = pairBefore(caret_) ? 2 : 1;
                units.erase(static_cast<std::size_t>(caret_ - n), static_cast<std::size_t>(n));
                caret_ -= n;
                Assign(std::move(units), true);
            }
            continue;
        case KeyCode::Delete:
            if (caret_ < size) {
                units.erase(static_cast<std::size_t>(caret_), static_cast<std::size_t>(pairAfter(caret_) ? 2 : 1));
                Assign(std::move(units), true);
            }
            continue;
        case KeyCode::LeftArrow:
            if (caret_ > 0) caret_ -= pairBefore(caret_) ? 2 : 1;
            continue;
        case KeyCode::RightArrow:
            if (caret_ < size) caret_ += pairAfter(caret_) ? 2 : 1;
            continue;
        case KeyCode::Home:
        case KeyCode::UpArrow: caret_ = 0; continue;
        case KeyCode::End:
        case KeyCode::DownArrow: caret_ = size; continue;
        case KeyCode::Escape:
            // Set before the call, which reads it to decide whether to put the old text back.
            wasCanceled_ = true;
            DeactivateInputField();
            continue;
        case KeyCode::Return:
            // Both other line types end the edit here.
            if (lineType == LineType::MultiLineNewline) {
                Insert(U'\n');
            } else {
                DeactivateInputField();
            }
            continue;
        default: break;
        }
        // Control characters, a zero character included, are not typed into the text.
        if (e.character >= 32 && e.character != 127) Insert(e.character);
    }
    eventData.Use();
}

} // namespace Zemble::UI
