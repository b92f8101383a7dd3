/*
 * Keeps the data types by name and makes objects of them, either bare or filled from a JSON
 * document. Both ways run the type's factory, tie the object to its type, hand its ownership to
 * Object and then call Enable; the JSON way reads the fields before that, so OnEnable sees the
 * finished values. Enable and Disable pair up through one flag, and destruction goes through
 * Disable.
 */
#include "platform/engine/assets/ScriptableObject.h"

#include <map>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"

namespace Zemble {

namespace {

// Built on first call, so types can be registered during static initialisation in whatever order.
// The transparent std::less<> lets FindType search by string_view without making a string.
std::map<std::string, std::unique_ptr<ScriptableObject::DataType>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<ScriptableObject::DataType>, std::less<>> types;
    return types;
}

} // namespace

bool ScriptableObject::DataType::IsA(std::string_view typeName) const {
    // Every data type counts as kAssetType, though no type in the base chain need carry that name.
    if (typeName == kAssetType) return true;
    for (const DataType* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

// Searches the type itself before its bases, so a field declared again in a derived type hides the
// base's field of the same name.
const ScriptableObject::Field* ScriptableObject::DataType::FindField(std::string_view fieldName) const {
    for (const DataType* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const ScriptableObject::DataType& ScriptableObject::Add(std::unique_ptr<DataType> type) {
    // The slot is found before the move, as the name is read from the type being moved. A name
    // registered again replaces and destroys the earlier type, so pointers to that one end there.
    auto& slot = Types()[type->name];
    slot = std::move(type);
    return *slot;
}

const ScriptableObject::DataType* ScriptableObject::FindType(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second.get();
}

std::vector<const ScriptableObject::DataType*> ScriptableObject::AllTypes() {
    std::vector<const DataType*> all;
    for (const auto& [name, type] : Types()) all.push_back(type.get());
    return all;
}

ScriptableObject* ScriptableObject::CreateInstance(std::string_view typeName) {
    const DataType* type = FindType(typeName);
    if (!type) return nullptr;
    auto object = type->factory();
    object->dataType_ = type;
    // Taken before the move, which leaves the unique_ptr empty.
    ScriptableObject* raw = object.get();
    Object::Adopt(std::move(object));
    raw->Enable();
    return raw;
}

// Returns null with the reason in error when the document is refused. Until Adopt the object
// belongs to the local unique_ptr, so a refused one is freed without ever being enabled. A
// document without "fields" is accepted, and fields it does not mention keep what the factory gave
// them.
ScriptableObject* ScriptableObject::CreateFromJson(const nlohmann::json& document, const SerializeContext& context,
                                                   std::string& error) {
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        error = "data asset has no \"type\"";
        return nullptr;
    }
    std::string typeName = document["type"].get<std::string>();
    const DataType* type = FindType(typeName);
    if (!type) {
        error = "unknown data type " + typeName;
        return nullptr;
    }
    std::unique_ptr<ScriptableObject> object = type->factory();
    object->dataType_ = type;
    // Named before it is enabled, so what its enabling logs names it (a bundle names it so).
    if (auto name = document.find("name"); name != document.end() && name->is_string()) object->SetName(name->get<std::string>());
    if (document.contains("fields")) {
        if (!document["fields"].is_object()) {
            error = "\"fields\" of data type " + typeName + " is not an object";
            return nullptr;
        }
        // Data assets are read strictly: a field the type does not know, or a value it cannot
        // take, refuses the asset with the reason (templates skip such fields instead).
        for (const auto& [name, value] : document["fields"].items()) {
            const Field* field = type->FindField(name);
            if (!field) {
                error = "data type " + typeName + " has no field " + name;
                return nullptr;
            }
            std::vector<std::string> skipped;
            try {
                // Collects the members that readers pass over. It ends with the try block, before
                // the list is logged below; a refused field returns earlier and logs none of them.
                SkippedMembersScope scope(name, skipped);
                field->read(*object, value, context);
            } catch (const nlohmann::json::exception& e) {
                error = "field " + name + " of data type " + typeName + ": " + e.what();
                return nullptr;
            } catch (const FieldReadError& e) {
                // Where inside the field ("atlasSettings[0].width") and why.
                error = "field " + name + " of data type " + typeName + ": " + (e.where().empty() ? "" : name + e.where() + ": ") + e.reason();
                return nullptr;
            } catch (const Exception& e) {
                error = "field " + name + " of data type " + typeName + ": " + e.what();
                return nullptr;
            }
            // Records whose readers skip what they do not know: named, as a template's are.
            for (const std::string& path : skipped)
                Debug::LogWarning("data type " + typeName + " has no field \"" + path + "\"; it is skipped");
        }
    }
    ScriptableObject* raw = object.get();
    Object::Adopt(std::move(object));
    raw->Enable();
    return raw;
}

void ScriptableObject::Enable() {
    if (enabled_ || !IsAlive()) return;
    // Set before the call, so an OnEnable that leads back here does not run twice. It stays set
    // when OnEnable throws, so Disable still calls OnDisable later.
    enabled_ = true;
    try {
        OnEnable();
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    }
}

void ScriptableObject::Disable() {
    if (!enabled_) return;
    // Cleared first for the same reason: if OnDisable throws or leads to destruction, it is not
    // called a second time.
    enabled_ = false;
    try {
        OnDisable();
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    }
}

void ScriptableObject::OnDestroyObject() {
    // Comes before the base class's teardown, so OnDisable runs ahead of it; an object already
    // disabled, or never enabled, skips straight to the base.
    Disable();
    Object::OnDestroyObject();
}

} // namespace Zemble
