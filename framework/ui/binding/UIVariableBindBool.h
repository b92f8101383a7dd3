#pragma once
// The base of the binders that show one true-or-false result: conditions over variables,
// combined with AND or OR, short-circuiting in list order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/binding/UIVariableBind.h"

namespace Takrel {

class UIVariableBindBool : public UIVariableBind {
    ZEMBLE_COMPONENT(UIVariableBindBool, UIVariableBind)
public:
    enum class BooleanLogic : std::int32_t { And = 0, Or = 1 };

    // One condition: a Boolean variable as it is, an Integer or Float one compared with a
    // reference value; `reverse` negates it. Without a bound variable it is false.
    struct VariableRef {
        enum class CompareModeEnum : std::int32_t { Less = 0, LessEqual = 1, Equal = 2, Great = 3, GreatEqual = 4 };

        bool GetResult() const;

        std::string variableName;
        CompareModeEnum compareMode = CompareModeEnum::Equal;
        std::int32_t referenceInt = 0;
        float referenceFloat = 0.0f;
        bool reverse = false;
        std::shared_ptr<UIVariable> Variable{};
    };

    void BindVariables() override;
    void UnbindVariables() override;

    BooleanLogic booleanLogic = BooleanLogic::And;
    std::vector<VariableRef> variables;

protected:
    // Shows the current result on the widget.
    virtual void OnValueChanged() = 0;
    bool GetResult() const;

private:
    void Notified() { OnValueChanged(); }
    UIVariable::Channel::Handler Handler() { return UIVariable::Channel::Handler::FromMember(this, &UIVariableBindBool::Notified); }
};

} // namespace Takrel

template <>
struct Zemble::FieldCodec<Takrel::UIVariableBindBool::VariableRef> {
    static nlohmann::json Write(const Takrel::UIVariableBindBool::VariableRef& value, const SerializeContext&);
    static void Read(const nlohmann::json& json, Takrel::UIVariableBindBool::VariableRef& value, const SerializeContext&);
    // The bound variable belongs to the original's binding; a copy binds its own.
    static void Copy(const Takrel::UIVariableBindBool::VariableRef& from, Takrel::UIVariableBindBool::VariableRef& to,
                     const CloneContext&) {
        to = from;
        to.Variable = nullptr;
    }
};
