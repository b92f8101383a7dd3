#pragma once
// The base of every component that shows variables of the nearest variable table on a widget.
// A binder binds once: when its table is created or when it is created itself, whichever comes
// first; it unbinds when destroyed. Hiding it does not unbind it.
#include <memory>
#include <string>
#include <string_view>

#include "framework/ui/binding/UIVariable.h"
#include "framework/ui/binding/UIVariableTable.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class UIVariableBind : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIVariableBind, Zemble::ScriptBehaviour)
public:
    virtual void BindVariables() = 0;
    virtual void UnbindVariables() = 0;

    // Binds unless already bound.
    void Initialize();
    // The assigned table, else the first one found from this object up through its parents
    // (inactive ones included).
    void RefreshVariableTable();
    // Null for an empty name or without a table.
    std::shared_ptr<UIVariable> FindVariable(const std::string& name) const;

    UIVariableTable* VariableTable() const { return variableTableInUse.get(); }

    Zemble::Ref<UIVariableTable> variableTable;
    bool binded = false;

protected:
    void Awake() override { Initialize(); }
    // Unbinds on every destruction, also of a binder bound by its table on an object that was
    // never active (such a binder is never woken, so OnDestroy would not reach it).
    void EngineDestroyed() override;

    // The start of every BindVariables: when something is still bound (a second call), the
    // assertion is reported and the old binding is taken down, so handlers never run twice.
    void BeginBind(bool alreadyBound);
    // "{0} can not find a variable {1}" on the binder class's logger.
    void WarnMissing(std::string_view loggerName, const std::string& bindName) const;
    // Finds the variable and puts the handler on both channels (Initialized first); logs the
    // warning for a name not found. Empty names are skipped silently.
    std::shared_ptr<UIVariable> BindOne(const std::string& bindName, const UIVariable::Channel::Handler& handler,
                                        std::string_view loggerName);
    static void UnbindOne(std::shared_ptr<UIVariable>& variable, const UIVariable::Channel::Handler& handler);

private:
    Zemble::Ref<UIVariableTable> variableTableInUse;
};

} // namespace Takrel
