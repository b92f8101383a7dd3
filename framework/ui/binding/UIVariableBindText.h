#pragma once
// Fills the text on its object from a composite format and parameter variables ({0}, {1},
// ...); any parameter's change rebuilds the whole text.
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/binding/UIVariableBind.h"
#include "platform/ui/Text.h"

namespace Takrel {

class UIVariableBindText : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindText, UIVariableBind)
public:
    const std::string& Format() const { return format; }
    // A different format refreshes the text at once; the same one does nothing.
    void SetFormat(const std::string& value);

    void BindVariables() override;
    void UnbindVariables() override;

    std::string format;
    std::vector<std::string> paramBinds;
    // One slot per name; null for an empty or missing name. Absent while unbound.
    std::unique_ptr<std::vector<std::shared_ptr<UIVariable>>> paramVariables;

protected:
    void Awake() override;

private:
    void OnValueChanged();
    UIVariable::Channel::Handler Handler() { return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindText::OnValueChanged); }
    Zemble::UI::Text* TextWidget();

    Zemble::Ref<Zemble::UI::Text> text;
};

} // namespace Takrel
