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
    // Every registered data type, by name.
    static std::vector<const DataType*> AllTypes();

    template <class T, class V>
    static Field MakeField(std::string name, V T::*member);

    // A new object of a registered data type with default field values, or null.
    static ScriptableObject* CreateInstance(std::string_view typeName);
    // Builds a data asset from its document. An unknown type, a malformed document, a field
    // the type does not know or a value the field cannot take gives null with the reason in
    // error: data assets are read strictly, unlike templates.
    static ScriptableObject* CreateFromJson(const nlohmann::json& document, const SerializeContext& context, std::string& error);

    std::string TypeName() const override { return dataType_ ? dataType_->name : kAssetType; }
    const DataType* dataType() const { return dataType_; }

    // A data asset is enabled when it is made or loaded (after its fields are read) and
    // disabled when it is destroyed or unloaded; OnEnable and OnDisable hear it, once each
    // way. Code that makes one by hand (Object::Create) enables it with Enable().
    bool isEnabled() const { return enabled_; }
    void Enable();
    void Disable();
    // A new T (not a registered type) made and enabled.
    template <class T, class... Args>
    static T* Create(Args&&... args) {
        T* object = Object::Create<T>(std::forward<Args>(args)...);
        object->Enable();
        return object;
    }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    void OnDestroyObject() override;

private:
    bool enabled_ = false;
    static const DataType& Add(std::unique_ptr<DataType> type);
    const DataType* dataType_ = nullptr;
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
