#pragma once
// Raises an event when a listed key is released while the input field on its object is being
// edited.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/binding/UIEventBind.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/ui/InputField.h"

namespace Takrel {

struct FocusKeyEvent {
    std::string eventName;
    Zemble::KeyCode keyCode{};
    std::shared_ptr<Signal> signal;
};

class UIEventBindInputFieldKey : public UIEventBind {
    ZEMBLE_COMPONENT(UIEventBindInputFieldKey, UIEventBind)
public:
    // Looks every key event's signal up once; an undeclared name warns and stays silent.
    void RefreshBind();

    std::vector<FocusKeyEvent> keyEvents;

protected:
    void Awake() override;
    void Update() override;

private:
    Zemble::Ref<Zemble::UI::InputField> inputField;
};

} // namespace Takrel

template <>
struct Zemble::FieldCodec<Takrel::FocusKeyEvent> {
    static nlohmann::json Write(const Takrel::FocusKeyEvent& value, const SerializeContext&) {
        return {{"eventName", value.eventName}, {"keyCode", static_cast<std::int32_t>(value.keyCode)}};
    }
    static void Read(const nlohmann::json& json, Takrel::FocusKeyEvent& value, const SerializeContext&) {
        if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a key event must be an object", &json);
        value.eventName = json.value("eventName", std::string());
        value.keyCode = json.contains("keyCode") ? static_cast<Zemble::KeyCode>(detail::ReadNumber<std::int32_t>(json["keyCode"])) : Zemble::KeyCode{};
        value.signal = nullptr;
    }
    static void Copy(const Takrel::FocusKeyEvent& from, Takrel::FocusKeyEvent& to, const CloneContext&) {
        to.eventName = from.eventName;
        to.keyCode = from.keyCode;
        to.signal = nullptr;
    }
};
