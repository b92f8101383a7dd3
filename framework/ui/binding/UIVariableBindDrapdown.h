#pragma once
// Selects the dropdown option of an Integer variable (the dropdown keeps the index within its
// options and raises its own change event).
#include <memory>
#include <string>

#include "framework/ui/binding/UIVariableBind.h"
#include "platform/ui/Dropdown.h"

namespace Takrel {

class UIVariableBindDrapdown : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindDrapdown, UIVariableBind)
public:
    void BindVariables() override;
    void UnbindVariables() override;

    std::string valueBind;
    std::shared_ptr<UIVariable> valueVariable;

protected:
    void Awake() override;

private:
    void OnValueChanged();
    UIVariable::Channel::Handler Handler() { return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindDrapdown::OnValueChanged); }

    Zemble::Ref<Zemble::UI::Dropdown> dropdown;
};

} // namespace Takrel
