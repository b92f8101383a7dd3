/*
 * Ties a component to variables of a table and takes the tie down again. Initialize picks the
 * table and then calls the derived class's BindVariables, which looks variables up by name through
 * BindOne and keeps the returned pointers. Those pointers also record what is bound: UnbindOne
 * clears them, and BeginBind relies on a flag computed from them.
 */
#include "framework/ui/binding/UIVariableBind.h"

#include "framework/core/ComponentExtensions.h"
#include "framework/core/LogSystem.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBind, ZEMBLE_FIELD(variableTable), ZEMBLE_FIELD(binded))

namespace Takrel {

void UIVariableBind::Initialize() {
    if (binded) return;
    // Set before BindVariables runs, so a nested call to Initialize returns at once instead of
    // binding twice.
    binded = true;
    RefreshVariableTable();
    BindVariables();
}

void UIVariableBind::RefreshVariableTable() {
    if (!variableTable) variableTable = Zemble::Ref<UIVariableTable>(ComponentExtensions::GetComponentInParentHard<UIVariableTable>(this));
    // Lookups go through this copy, so assigning variableTable later has no effect until the next
    // refresh.
    variableTableInUse = variableTable;
}

std::shared_ptr<UIVariable> UIVariableBind::FindVariable(const std::string& name) const {
    if (name.empty()) return nullptr;
    UIVariableTable* table = variableTableInUse.get();
    return table ? table->FindVariable(name) : nullptr;
}

void UIVariableBind::EngineDestroyed() {
    ScriptBehaviour::EngineDestroyed();
    if (!binded) return;
    // An exception from the derived class's unbinding is logged below and does not leave the
    // teardown.
    binded = false;
    try {
        UnbindVariables();
    } catch (const std::exception& e) {
        Zemble::Debug::LogException(e, this);
    }
}

void UIVariableBind::BeginBind(bool alreadyBound) {
    if (!alreadyBound) return;
    Zemble::Debug::LogAssertion("BindVariables on a binder that is still bound: binding again from scratch", this);
    UnbindVariables();
}

void UIVariableBind::WarnMissing(std::string_view loggerName, const std::string& bindName) const {
    LogSystem::GetLogger(loggerName).LogWarning("{0} can not find a variable {1}", gameObject()->name(), bindName);
}

std::shared_ptr<UIVariable> UIVariableBind::BindOne(const std::string& bindName, const UIVariable::Channel::Handler& handler,
                                                    std::string_view loggerName) {
    if (bindName.empty()) return nullptr;
    std::shared_ptr<UIVariable> variable = FindVariable(bindName);
    if (!variable) {
        WarnMissing(loggerName, bindName);
        return nullptr;
    }
    // The handler is not called here; a binder that must show the current value does so itself
    // after binding.
    variable->OnValueInitialized.Add(handler);
    variable->OnValueChanged.Add(handler);
    return variable;
}

void UIVariableBind::UnbindOne(std::shared_ptr<UIVariable>& variable, const UIVariable::Channel::Handler& handler) {
    if (!variable) return;
    variable->OnValueInitialized.Remove(handler);
    variable->OnValueChanged.Remove(handler);
    variable = nullptr;
}

} // namespace Takrel
