/*
 * Turns a list of conditions into one boolean and has the derived class show it. Binding puts the
 * same handler on the variable of each condition found, so a change in one of them leads to
 * OnValueChanged, where the derived class calls GetResult to work out the whole list afresh. The
 * codec at the end stores the settings of a condition but not its bound variable.
 */
#include "framework/ui/binding/UIVariableBindBool.h"

#include "framework/core/LogSystem.h"
#include "platform/engine/math/Mathf.h"

ZEMBLE_REGISTER_COMPONENT(Takrel::UIVariableBindBool, ZEMBLE_FIELD(booleanLogic), ZEMBLE_FIELD(variables))

namespace Takrel {

// Compares, then negates if asked. An Integer variable holding 5 with referenceInt 3 and Great
// gives true, or false with reverse set.
bool UIVariableBindBool::VariableRef::GetResult() const {
    // Returns ahead of the negation, so a condition without a variable is false even with reverse
    // set.
    if (!Variable) return false;
    bool result = false;
    switch (Variable->Type()) {
    case UIVariableType::Boolean: result = Variable->GetBoolean(); break;
    case UIVariableType::Integer: {
        const std::int32_t v = Variable->GetInteger();
        switch (compareMode) {
        case CompareModeEnum::Less: result = v < referenceInt; break;
        case CompareModeEnum::LessEqual: result = v <= referenceInt; break;
        case CompareModeEnum::Equal: result = v == referenceInt; break;
        case CompareModeEnum::Great: result = v > referenceInt; break;
        case CompareModeEnum::GreatEqual: result = v >= referenceInt; break;
        }
        break;
    }
    case UIVariableType::Float: {
        const float f = Variable->GetFloat();
        switch (compareMode) {
        case CompareModeEnum::Less: result = f < referenceFloat; break;
        case CompareModeEnum::LessEqual: result = f <= referenceFloat; break;
        // Approximate, because floats that should be equal can differ by rounding; the other modes
        // compare exactly.
        case CompareModeEnum::Equal: result = Zemble::Mathf::Approximately(f, referenceFloat); break;
        case CompareModeEnum::Great: result = f > referenceFloat; break;
        case CompareModeEnum::GreatEqual: result = f >= referenceFloat; break;
        }
        break;
    }
    default:
        LogSystem::GetLogger("VariableRef").LogError("Variable {0} type is {1}, does not support this variable type.",
                                                     Variable->Name(), UIVariableTypeName(Variable->Type()));
        // Like a missing variable, an unsupported type gives false regardless of reverse.
        return false;
    }
    return reverse ? !result : result;
}

// An empty list gives the starting value: true for And, false for Or. With results true, false,
// true, And stops after the second and returns false, while Or stops after the first and returns
// true.
bool UIVariableBindBool::GetResult() const {
    if (booleanLogic == BooleanLogic::Or) {
        bool result = false;
        for (const VariableRef& condition : variables) {
            if (result) break;
            result = condition.GetResult();
        }
        return result;
    }
    bool result = true;
    for (const VariableRef& condition : variables) {
        if (!result) break;
        result = condition.GetResult();
    }
    return result;
}

void UIVariableBindBool::BindVariables() {
    bool bound = false;
    // One condition still holding a variable is enough to count as bound, since names that were
    // not found leave null entries beside it.
    for (const VariableRef& condition : variables) bound = bound || condition.Variable != nullptr;
    BeginBind(bound);
    for (VariableRef& condition : variables) condition.Variable = BindOne(condition.variableName, Handler(), "UIVariableBindBool");
    // Runs after the whole list is bound, so the first result takes each condition into account.
    // It also runs when no variable was found, so the widget still gets a state.
    OnValueChanged();
}

void UIVariableBindBool::UnbindVariables() {
    for (VariableRef& condition : variables) UnbindOne(condition.Variable, Handler());
}

} // namespace Takrel

nlohmann::json Zemble::FieldCodec<Takrel::UIVariableBindBool::VariableRef>::Write(const Takrel::UIVariableBindBool::VariableRef& value,
                                                                                  const SerializeContext&) {
    return {{"variableName", value.variableName},
            {"compareMode", static_cast<std::int32_t>(value.compareMode)},
            {"referenceInt", value.referenceInt},
            {"referenceFloat", value.referenceFloat},
            {"reverse", value.reverse}};
}

void Zemble::FieldCodec<Takrel::UIVariableBindBool::VariableRef>::Read(const nlohmann::json& json,
                                                                       Takrel::UIVariableBindBool::VariableRef& value,
                                                                       const SerializeContext&) {
    using Ref = Takrel::UIVariableBindBool::VariableRef;
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a condition must be an object", &json);
    SkipUnknownMembers(json, {"variableName", "compareMode", "referenceInt", "referenceFloat", "reverse"});
    // Filled separately and moved into value at the end, so an exception from a malformed field
    // leaves value as it was. Absent fields keep their defaults, such as Equal for compareMode.
    Ref made;
    made.variableName = json.value("variableName", std::string());
    // Checked first because operator[] on a const json object must not be given a missing key.
    if (json.contains("compareMode"))
        made.compareMode = static_cast<Ref::CompareModeEnum>(detail::ReadNumber<std::int32_t>(json["compareMode"]));
    if (json.contains("referenceInt")) made.referenceInt = detail::ReadNumber<std::int32_t>(json["referenceInt"]);
    made.referenceFloat = json.value("referenceFloat", 0.0f);
    made.reverse = json.value("reverse", false);
    value = std::move(made);
}
