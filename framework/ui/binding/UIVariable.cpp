/*
 * Holds the storage, conversion and serialization of a typed variable. SetValue and InitValue go
 * to a Convert method, which picks the slot by the variable's kind and passes the new value to a
 * Store method. The Store method compares, writes and then fires the channel it was handed, so set
 * and init share one path and differ only in that channel. The typed setters go to Store directly
 * and do not consult the kind. The codec at the end moves the authored fields to and from JSON.
 */
#include "framework/ui/binding/UIVariable.h"

#include <cmath>
#include <limits>

#include "framework/assets/AssetIDFieldCodec.h"
#include "framework/core/NumberText.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/math/Mathf.h"

namespace Takrel {

namespace {

// Lets the parsers treat an absent text as an empty one; the static string keeps the returned
// reference valid.
const std::string& TextOrEmpty(const std::optional<std::string>& text) {
    static const std::string empty;
    return text ? *text : empty;
}

bool ParseBoolean(const std::optional<std::string>& text) {
    bool value = false;
    if (!NumberText::TryParseBoolean(TextOrEmpty(text), value))
        throw Zemble::FormatException("String '" + TextOrEmpty(text) + "' was not recognized as a valid Boolean.");
    return value;
}

std::int64_t ParseInteger(const std::optional<std::string>& text) {
    std::int64_t value = 0;
    bool outOfRange = false;
    // Overflow and bad syntax raise the same exception type; outOfRange only selects the message.
    if (!NumberText::TryParseInt64(TextOrEmpty(text), value, &outOfRange))
        throw Zemble::FormatException(outOfRange ? "Value was either too large or too small for an Int64."
                                                 : "Input string was not in a correct format.");
    return value;
}

float ParseFloat(const std::optional<std::string>& text) {
    float value = 0.0f;
    if (!NumberText::TryParseGroupedFloat(TextOrEmpty(text), value))
        throw Zemble::FormatException("Input string was not in a correct format.");
    return value;
}

// Toward zero; NaN gives 0 and values beyond the range saturate.
std::int64_t Truncate(double value) {
    if (std::isnan(value)) return 0;
    // The largest int64, 2^63 - 1, has no exact double, so the bound is 2^63 itself. Casting a
    // double at or above it would be undefined, hence the tests before the cast; -2.7 passes both
    // and gives -2.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (value >= limit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

} // namespace

std::string UIVariableTypeName(UIVariableType type) {
    switch (type) {
    case UIVariableType::Boolean: return "Boolean";
    case UIVariableType::Integer: return "Integer";
    case UIVariableType::Float: return "Float";
    case UIVariableType::String: return "String";
    case UIVariableType::Asset: return "Asset";
    }
    // Reached for a number outside the named kinds, which Read can store because it casts without
    // a range check; kind 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

// The two channels are left out on purpose of the list and are default-built. A new authored field
// must be added here, in operator= and in the codec's Write and Read.
UIVariable::UIVariable(const UIVariable& other)
    : name(other.name), type(other.type), booleanValue(other.booleanValue), integerValue(other.integerValue),
      floatValue(other.floatValue), stringValue(other.stringValue), assetValue(other.assetValue) {}

// The target keeps its own subscribers, and they are not notified of the new values.
UIVariable& UIVariable::operator=(const UIVariable& other) {
    if (this == &other) return *this;
    name = other.name;
    type = other.type;
    booleanValue = other.booleanValue;
    integerValue = other.integerValue;
    floatValue = other.floatValue;
    stringValue = other.stringValue;
    assetValue = other.assetValue;
    return *this;
}

std::any UIVariable::ValueObject() const {
    switch (type) {
    case UIVariableType::Boolean: return booleanValue;
    case UIVariableType::Integer: return integerValue;
    case UIVariableType::Float: return floatValue;
    // The any holds the optional itself, so an absent text still yields a non-empty any, and a
    // cast must name std::optional<std::string>.
    case UIVariableType::String: return stringValue;
    case UIVariableType::Asset: return assetValue;
    }
    return {};
}

std::string UIVariable::FloatText(float value) { return Zemble::Format("{0:G7}", value); }

// The value is written before the channel fires, so subscribers read the new one, and a subscriber
// that sets the same value again stops at the comparison.
void UIVariable::StoreBoolean(bool value, const Channel& channel) {
    if (booleanValue == value) return;
    booleanValue = value;
    channel.Invoke();
}

void UIVariable::StoreInteger(std::int64_t value, const Channel& channel) {
    if (integerValue == value) return;
    integerValue = value;
    channel.Invoke();
}

void UIVariable::StoreFloat(float value, const Channel& channel) {
    if (floatValue == value) return; // a NaN never equals, so it always notifies
    floatValue = value;
    channel.Invoke();
}

void UIVariable::StoreString(std::optional<std::string> value, const Channel& channel) {
    if (stringValue == value) return; // absent equals only absent
    stringValue = std::move(value);
    channel.Invoke();
}

void UIVariable::SetAsset(const AssetID& value) {
    // On a match the argument is dropped whole, so the stored GUID also stays as it was.
    if (assetValue.Equals(value)) return;
    assetValue = value;
    OnValueChanged.Invoke();
}

void UIVariable::ConvertBoolean(bool value, const Channel& channel) {
    switch (type) {
    case UIVariableType::Boolean: StoreBoolean(value, channel); break;
    case UIVariableType::Integer: StoreInteger(value ? 1 : 0, channel); break;
    case UIVariableType::Float: StoreFloat(value ? 1.0f : 0.0f, channel); break;
    case UIVariableType::String: StoreString(std::string(value ? "True" : "False"), channel); break;
    default: break;
    }
}

void UIVariable::ConvertInteger(std::int64_t value, const Channel& channel) {
    switch (type) {
    case UIVariableType::Boolean: StoreBoolean(value != 0, channel); break;
    case UIVariableType::Integer: StoreInteger(value, channel); break;
    // A float holds whole numbers exactly only up to 2^24, so 16777217 is stored as 16777216.
    case UIVariableType::Float: StoreFloat(static_cast<float>(value), channel); break;
    case UIVariableType::String: StoreString(std::to_string(value), channel); break;
    default: break;
    }
}

// The wide flag tells a true double from a widened float and matters only to the Integer kind.
// With wide set, 16777217.0 is stored as 16777217; through single it would become 16777216.
void UIVariable::ConvertDouble(double value, bool wide, const Channel& channel) {
    const float single = static_cast<float>(value);
    switch (type) {
    // Tested with a tolerance after narrowing, so a tiny double such as 1e-60 becomes 0 and counts
    // as false.
    case UIVariableType::Boolean: StoreBoolean(!Zemble::Mathf::Approximately(single, 0.0f), channel); break;
    case UIVariableType::Integer: StoreInteger(Truncate(wide ? value : static_cast<double>(single)), channel); break;
    case UIVariableType::Float: StoreFloat(single, channel); break;
    case UIVariableType::String: StoreString(FloatText(single), channel); break;
    default: break;
    }
}

// Parsing runs before the Store call, so a text that throws leaves the slot untouched and fires no
// channel.
void UIVariable::ConvertString(const std::optional<std::string>& value, const Channel& channel) {
    switch (type) {
    case UIVariableType::Boolean: StoreBoolean(ParseBoolean(value), channel); break;
    case UIVariableType::Integer: StoreInteger(ParseInteger(value), channel); break;
    case UIVariableType::Float: StoreFloat(ParseFloat(value), channel); break;
    case UIVariableType::String: StoreString(value, channel); break;
    default: break;
    }
}

} // namespace Takrel

namespace {

// Absent text is written as JSON null, which keeps it distinct from an empty string when read
// back.
nlohmann::json OptionalText(const std::optional<std::string>& text) { return text ? nlohmann::json(*text) : nlohmann::json(); }

std::optional<std::string> ReadOptionalText(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    // A missing key and an explicit null both read as absent; a value of another type than string
    // makes get throw.
    if (it == json.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace

nlohmann::json Zemble::FieldCodec<std::shared_ptr<Takrel::UIVariable>>::Write(const std::shared_ptr<Takrel::UIVariable>& value,
                                                                              const SerializeContext& context) {
    if (!value) return nullptr;
    const Takrel::AssetID& asset = value->assetValue;
    return {{"name", value->name},
            {"type", static_cast<std::int32_t>(value->type)},
            {"booleanValue", value->booleanValue},
            {"integerValue", value->integerValue},
            {"floatValue", value->floatValue},
            {"stringValue", OptionalText(value->stringValue)},
            {"assetValue", Zemble::FieldCodec<Takrel::AssetID>::Write(asset, context)}};
}

void Zemble::FieldCodec<std::shared_ptr<Takrel::UIVariable>>::Read(const nlohmann::json& json,
                                                                   std::shared_ptr<Takrel::UIVariable>& value,
                                                                   const SerializeContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return;
    }
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, "a variable must be an object", &json);
    SkipUnknownMembers(json, {"name", "type", "booleanValue", "integerValue", "floatValue", "stringValue", "assetValue"});
    // Fields are read into a new object that replaces value only at the end, so an exception on
    // the way leaves the caller's variable as it was.
    auto made = std::make_shared<Takrel::UIVariable>();
    made->name = json.value("name", std::string());
    if (json.contains("type")) made->type = static_cast<Takrel::UIVariableType>(detail::ReadNumber<std::int32_t>(json["type"]));
    made->booleanValue = json.value("booleanValue", false);
    if (json.contains("integerValue")) made->integerValue = detail::ReadNumber<std::int64_t>(json["integerValue"]);
    made->floatValue = json.value("floatValue", 0.0f);
    made->stringValue = ReadOptionalText(json, "stringValue");
    // Anything but an object here is passed over, and the default asset remains.
    if (auto asset = json.find("assetValue"); asset != json.end() && asset->is_object())
        Zemble::FieldCodec<Takrel::AssetID>::Read(*asset, made->assetValue, context);
    value = std::move(made);
}
