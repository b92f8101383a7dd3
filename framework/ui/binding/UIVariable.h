#pragma once
// A named, typed value of a UI template. Binders subscribe to its two channels: Initialized
// for a value shown without animation, Changed for a live change. A channel fires only when
// the stored value really changes.
#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/assets/AssetID.h"
#include "framework/ui/binding/UIVariableType.h"
#include "platform/engine/base/Event.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Takrel {

class UIVariable {
public:
    using Channel = Zemble::Event<>;

    // No name, kind Boolean, false, 0, 0.0, no text, an asset with three absent texts.
    UIVariable() = default;
    // Copies the authored fields only; the copy has no subscribers.
    UIVariable(const UIVariable& other);
    UIVariable& operator=(const UIVariable& other);

    static std::shared_ptr<UIVariable> New() { return std::make_shared<UIVariable>(); }

    const std::string& Name() const { return name; }
    UIVariableType Type() const { return type; }

    bool GetBoolean() const { return booleanValue; }
    // The low 32 bits of the 64-bit slot.
    std::int32_t GetInteger() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(integerValue)); }
    float GetFloat() const { return floatValue; }
    const std::optional<std::string>& GetString() const { return stringValue; }
    const AssetID& GetAsset() const { return assetValue; }

    // The value of the variable's kind: bool, int64_t, float, std::optional<std::string> or
    // AssetID; empty for a kind outside 0..4.
    std::any ValueObject() const;

    void SetBoolean(bool value) { StoreBoolean(value, OnValueChanged); }
    // The unchanged case is tested here, inline: scripts set the same values every frame.
    void SetInteger(std::int64_t value) {
        if (integerValue != value) StoreInteger(value, OnValueChanged);
    }
    void SetFloat(float value) { StoreFloat(value, OnValueChanged); }
    void SetString(std::optional<std::string> value) { StoreString(std::move(value), OnValueChanged); }
    void InitBoolean(bool value) { StoreBoolean(value, OnValueInitialized); }
    void InitInteger(std::int64_t value) {
        if (integerValue != value) StoreInteger(value, OnValueInitialized);
    }
    void InitFloat(float value) { StoreFloat(value, OnValueInitialized); }
    void InitString(std::optional<std::string> value) { StoreString(std::move(value), OnValueInitialized); }

    // Convert the argument to the variable's kind, then set it on their channel; an Asset
    // variable ignores them. A text that does not parse raises FormatException (nothing
    // changes). The double form is for script numbers: an Integer variable truncates the
    // double itself, so whole numbers beyond 2^24 keep every digit.
    void SetValue(bool value) { ConvertBoolean(value, OnValueChanged); }
    void SetValue(std::int64_t value) { ConvertInteger(value, OnValueChanged); }
    void SetValue(float value) { ConvertDouble(value, false, OnValueChanged); }
    void SetValue(double value) { ConvertDouble(value, true, OnValueChanged); }
    void SetValue(const std::optional<std::string>& value) { ConvertString(value, OnValueChanged); }
    void SetValue(const char* value) { SetValue(value ? std::optional<std::string>(value) : std::nullopt); }
    void InitValue(bool value) { ConvertBoolean(value, OnValueInitialized); }
    void InitValue(std::int64_t value) { ConvertInteger(value, OnValueInitialized); }
    void InitValue(float value) { ConvertDouble(value, false, OnValueInitialized); }
    void InitValue(double value) { ConvertDouble(value, true, OnValueInitialized); }
    void InitValue(const std::optional<std::string>& value) { ConvertString(value, OnValueInitialized); }
    void InitValue(const char* value) { InitValue(value ? std::optional<std::string>(value) : std::nullopt); }

    // Compared by bundle and asset names only: a GUID alone changes nothing.
    void SetAsset(const AssetID& value);
    void SetAsset(const std::string& bundleName, const std::string& assetName) { SetAsset(AssetID(bundleName, assetName)); }
    void ResetAsset() { SetAsset(AssetID::Empty); }

    // The float's text as variables write it: general form, up to 7 significant digits.
    static std::string FloatText(float value);

    std::string name;
    UIVariableType type = UIVariableType::Boolean;
    bool booleanValue = false;
    std::int64_t integerValue = 0;
    float floatValue = 0.0f;
    std::optional<std::string> stringValue;
    AssetID assetValue;

    Channel OnValueChanged;
    Channel OnValueInitialized;

private:
    void StoreBoolean(bool value, const Channel& channel);
    void StoreInteger(std::int64_t value, const Channel& channel);
    void StoreFloat(float value, const Channel& channel);
    void StoreString(std::optional<std::string> value, const Channel& channel);
    void ConvertBoolean(bool value, const Channel& channel);
    void ConvertInteger(std::int64_t value, const Channel& channel);
    void ConvertDouble(double value, bool wide, const Channel& channel);
    void ConvertString(const std::optional<std::string>& value, const Channel& channel);
};

} // namespace Takrel

// Templates store a variable as an object of its authored fields; a missing field keeps its
// default. The table holds its variables by shared pointer so binders and scripts keep them.
template <>
struct Zemble::FieldCodec<std::shared_ptr<Takrel::UIVariable>> {
    static nlohmann::json Write(const std::shared_ptr<Takrel::UIVariable>& value, const SerializeContext&);
    static void Read(const nlohmann::json& json, std::shared_ptr<Takrel::UIVariable>& value, const SerializeContext&);
    static void Copy(const std::shared_ptr<Takrel::UIVariable>& from, std::shared_ptr<Takrel::UIVariable>& to,
                     const CloneContext&) {
        to = from ? std::make_shared<Takrel::UIVariable>(*from) : nullptr;
    }
};
