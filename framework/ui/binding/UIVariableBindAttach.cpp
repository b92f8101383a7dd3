/*
 * Holds a handler on one named variable between binding and unbinding; the handler does nothing
 * when called.
 */
#include "framework/ui/binding/UIVariableBindAttach.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindAttach, ZEMBLE_FIELD(assetBind))

namespace Takrel {

void UIVariableBindAttach::BindVariables() {
    BeginBind(assetVariable != nullptr);
    assetVariable = BindOne(assetBind, Handler(), "UIVariableBindAttach");
}

void UIVariableBindAttach::UnbindVariables() { UnbindOne(assetVariable, Handler()); }

} // namespace Takrel
