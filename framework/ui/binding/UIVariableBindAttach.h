#pragma once
// Keeps a subscription to an Asset variable; it shows nothing itself.
#include <memory>
#include <string>

#include "framework/ui/binding/UIVariableBind.h"

namespace Takrel {

class UIVariableBindAttach : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindAttach, UIVariableBind)
public:
    void BindVariables() override;
    void UnbindVariables() override;

    std::string assetBind;
    std::shared_ptr<UIVariable> assetVariable;

private:
    void OnAssetChanged() {}
    UIVariable::Channel::Handler Handler() { return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindAttach::OnAssetChanged); }
};

} // namespace Takrel
