#pragma once
// Data assets: objects of registered data types whose fields are read from JSON documents
// ({"type": "<data type>", "fields": {...}}). Each data type registers once:
//
//   struct SoundConfig : Zemble::ScriptableObject { float volume = 1; std::vector<std::string> clips; };
//   Zemble::ScriptableObject::RegisterType<SoundConfig>("SoundConfig", {
//       Zemble::ScriptableObject::MakeField("volume", &SoundConfig::volume),
//       Zemble::ScriptableObject::MakeField("clips", &SoundConfig::clips)});
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/Object.h"

namespace Zemble {

class ScriptableObject : public Object {
public:
    static constexpr const char* kAssetType = "ScriptableObject";

    struct Field {
        std::string name;
        std::function<void(ScriptableObject&, const nlohmann::json&, const SerializeContext&)> read;
        std::function<nlohmann::json(const ScriptableObject&, const SerializeContext&)> write;
    };
    struct DataType {
        std::string name;
        const DataType* base = nullptr;  // null: ScriptableObject itself
        std::function<std::unique_ptr<ScriptableObject>()> factory;
        std::vector<Field> fields;
        // This type or one of its bases has the name ("ScriptableObject" always matches).
        bool IsA(std::string_view typeName) const;
        const Field* FindField(std::string_view fieldName) const;
    };

    template <class T>
    static const DataType& RegisterType(std::string name, std::vector<Field> fields, std::string_view baseName = {});
    static const DataType* FindType(std::string_view name);

    template <class T, class V>
    static Field MakeField(std::string name, V T::*member);

    // A new object of a registered data type with default field values, or null.
    static ScriptableObject* CreateInstance(std::string_view typeName);
    // Builds a data asset from its document. An unknown type, an unknown field or a field of
    // the wrong type gives null with the reason in error.
    static ScriptableObject* CreateFromJson(const nlohmann::json& document, const SerializeContext& context, std::string& error);

    std::string TypeName() const override { return dataType_ ? dataType_->name : kAssetType; }
    const DataType* dataType() const { return dataType_; }

    // Whether OnEnable ran and OnDisable has not yet.
    bool isEnabledAsset() const { return enabledAsset_; }

protected:
    // A data asset is enabled once it is made (CreateInstance) or loaded (CreateFromJson), and
    // disabled when it is unloaded or destroyed.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    void OnDestroyObject() override;

private:
    static void Enable(ScriptableObject* object);
    static const DataType& Add(std::unique_ptr<DataType> type);
    const DataType* dataType_ = nullptr;
    bool enabledAsset_ = false;
};

template <class T>
const ScriptableObject::DataType& ScriptableObject::RegisterType(std::string name, std::vector<Field> fields,
                                                                 std::string_view baseName) {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "data types derive from ScriptableObject");
    auto type = std::make_unique<DataType>();
    type->name = std::move(name);
    type->base = baseName.empty() ? nullptr : FindType(baseName);
    type->factory = [] { return std::unique_ptr<ScriptableObject>(new T()); };
    type->fields = std::move(fields);
    return Add(std::move(type));
}

template <class T, class V>
ScriptableObject::Field ScriptableObject::MakeField(std::string name, V T::*member) {
    Field f;
    f.name = std::move(name);
    f.read = [member](ScriptableObject& o, const nlohmann::json& j, const SerializeContext& c) {
        FieldCodec<V>::Read(j, static_cast<T&>(o).*member, c);
    };
    f.write = [member](const ScriptableObject& o, const SerializeContext& c) {
        return FieldCodec<V>::Write(static_cast<const T&>(o).*member, c);
    };
    return f;
}

} // namespace Zemble
