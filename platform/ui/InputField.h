#pragma once
// InputField: an editable text line. A click focuses it (through the selection); while
// focused it takes the frame's typed characters and the editing keys (Backspace, Delete, the
// arrows, Home, End) at the caret; Return ends a single-line edit, Escape ends it and puts the
// text back as it was. Ending the edit (also by losing the selection) raises onEndEdit once.
// A validation callback may change or refuse each added character (character 0 refuses it);
// characterLimit (0: none) counts UTF-16 units.
#include <string>

#include "platform/engine/base/NamedDelegate.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Zemble::UI {

class Text;

class InputField : public Selectable,
                   public EventSystems::IUpdateSelectedHandler,
                   public EventSystems::IPointerClickHandler,
                   public EventSystems::ISubmitHandler {
    ZEMBLE_COMPONENT(InputField, Selectable)
public:
    using OnValidateInput = NamedDelegate<struct OnValidateInputTag, char16_t(const std::string& text, int charIndex, char16_t addedChar)>;
    using OnChangeEvent = Events::UIEvent<std::string>;
    using SubmitEvent = Events::UIEvent<std::string>;
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    std::string text;
    int characterLimit = 0;
    OnValidateInput onValidateInput;
    OnChangeEvent onValueChanged;
    SubmitEvent onEndEdit;
    LineType lineType = LineType::SingleLine;
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;

    // Appends one character at the end through the validation callback.
    void Append(char16_t c);
    // Replaces the text (cut to the limit), raising onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return allowInput_; }
    void ActivateInputField();
    void DeactivateInputField();
    // In UTF-16 units.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int value);

    void OnSelect(EventSystems::BaseEventData& eventData) override;
    void OnDeselect(EventSystems::BaseEventData& eventData) override;
    void OnPointerClick(EventSystems::PointerEventData& eventData) override;
    void OnUpdateSelected(EventSystems::BaseEventData& eventData) override;
    void OnSubmit(EventSystems::BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Inserts one typed character at the caret (validated, within the limit).
    void Insert(char32_t c);
    void Assign(std::u16string value, bool sendCallback);
    void UpdateLabel();

    bool allowInput_ = false;
    bool wasCanceled_ = false;
    int caret_ = 0;
    std::string originalText_;
};

} // namespace Zemble::UI
