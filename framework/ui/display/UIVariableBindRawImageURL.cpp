#include "framework/ui/display/UIVariableBindRawImageURL.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindRawImageURL, ZEMBLE_FIELD(urlBind))

namespace Takrel {

void UIVariableBindRawImageURL::Awake() { Initialize(); }

void UIVariableBindRawImageURL::BindVariables() {
    BeginBind(urlVariable != nullptr);
    urlVariable = BindOne(urlBind, Handler(), "UIVariableBindRawImageURL");
    if (urlVariable) OnURLChanged();
}

void UIVariableBindRawImageURL::UnbindVariables() { UnbindOne(urlVariable, Handler()); }

void UIVariableBindRawImageURL::OnURLChanged() {
    if (!loader) loader = Zemble::Ref<LoadRawImageURL>(GetComponent<LoadRawImageURL>());
    LoadRawImageURL* target = loader.get();
    if (!target || !urlVariable) return;
    target->SetURL(urlVariable->GetString().value_or(std::string()));
}

} // namespace Takrel
