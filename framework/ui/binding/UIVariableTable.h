#pragma once
// The named variables of a UI template, on its root object (or on the root of a nested part).
// Creating the table binds every binder below it, inactive objects included, except those
// under a nested table of their own.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/ui/binding/UIVariable.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class UIVariableTable : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(UIVariableTable, Zemble::ScriptBehaviour)
public:
    using Map = std::unordered_map<std::string, std::shared_ptr<UIVariable>>;

    // The name map, built on first use and never rebuilt. A duplicate name raises
    // ArgumentException once; the variables before it stay in the map.
    const Map& Lookup();
    // The variable of that name, or null. A null name (a script's nil) raises ArgumentNullException.
    std::shared_ptr<UIVariable> FindVariable(const std::string& name);
    std::shared_ptr<UIVariable> FindVariable(const char* name);

    std::vector<std::shared_ptr<UIVariable>> variables;

protected:
    void Awake() override;

private:
    std::unique_ptr<Map> lookup;
};

} // namespace Takrel
