#pragma once
// Writes a String variable into the URL of the picture loader on its object.
#include <memory>
#include <string>

#include "framework/ui/binding/UIVariableBind.h"
#include "framework/ui/display/LoadRawImageURL.h"

namespace Takrel {

class UIVariableBindRawImageURL : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindRawImageURL, UIVariableBind)
public:
    void BindVariables() override;
    void UnbindVariables() override;

    std::string urlBind;
    std::shared_ptr<UIVariable> urlVariable;

protected:
    void Awake() override;

private:
    void OnURLChanged();
    UIVariable::Channel::Handler Handler() { return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindRawImageURL::OnURLChanged); }

    Zemble::Ref<LoadRawImageURL> loader;
};

} // namespace Takrel
