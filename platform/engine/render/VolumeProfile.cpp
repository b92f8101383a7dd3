/*
 * Converts a profile's components to and from the JSON array stored under "components", and
 * registers both directions with ScriptableObject during static initialisation. Types and
 * parameters are stored by name, looked up in VolumeComponentTypes. A name's index in the type's
 * list is also the index of the parameter in the component's own list, so the two lists must keep
 * the same order. Reading merges into what the profile already holds; nothing is cleared first.
 */
#include "platform/engine/render/VolumeProfile.h"

#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {

using nlohmann::json;

json WriteComponents(const ScriptableObject& object, const SerializeContext& context) {
    json out = json::array();
    for (const VolumeProfile::Entry& entry : static_cast<const VolumeProfile&>(object).components()) {
        const VolumeComponentTypes::Type* type = VolumeComponentTypes::FindById(entry.typeId);
        if (!type) continue;  // a type only code makes has no stored form
        json parameters = json::object();
        const auto& list = entry.component->parameters();
        // Bounded by both lists, since each index is used in the names and in the parameters.
        for (size_t i = 0; i < list.size() && i < type->parameters.size(); ++i)
            parameters[type->parameters[i]] = {{"overrideState", list[i]->overrideState}, {"value", list[i]->WriteValue(context)}};
        out.push_back({{"type", type->name}, {"active", entry.component->active}, {"parameters", parameters}});
    }
    return out;
}

// As templates are read: an unknown component type or parameter, or a value the parameter
// cannot take, is logged and skipped, and the rest of the profile loads.
void ReadComponents(ScriptableObject& object, const json& stored, const SerializeContext& context) {
    auto& profile = static_cast<VolumeProfile&>(object);
    // A value that is not an array gives nothing to load from, so this throws instead of skipping
    // as the cases below do.
    if (!stored.is_array()) throw FieldReadError("", std::string("must be an array, not ") + stored.type_name());
    for (const json& item : stored) {
        if (!item.is_object()) throw FieldReadError("", "a volume component must be an object");
        const std::string name = item.value("type", std::string());
        const VolumeComponentTypes::Type* type = VolumeComponentTypes::Find(name);
        if (!type) {
            Debug::LogWarning("[VolumeProfile] " + profile.name() + ": no volume component type \"" + name + "\"; it is skipped");
            continue;
        }
        // A type listed twice lands in the same component, and the later values win. Add returns
        // null for a type already present, hence the look-up first.
        VolumeComponent* component = profile.Find(type->typeId);
        if (!component) component = profile.Add(*type);
        // Missing or not a boolean: the component keeps the switch it has.
        if (auto active = item.find("active"); active != item.end() && active->is_boolean()) component->active = active->get<bool>();
        const auto& list = component->parameters();
        const json parameters = item.value("parameters", json::object());
        if (!parameters.is_object()) continue;
        for (const auto& [key, value] : parameters.items()) {
            size_t index = 0;
            while (index < type->parameters.size() && type->parameters[index] != key) ++index;
            if (index >= type->parameters.size() || index >= list.size()) {
                Debug::LogWarning("[VolumeProfile] " + profile.name() + ": " + name + " has no parameter \"" + key + "\"; it is skipped");
                continue;
            }
            try {
                if (!value.is_object()) throw FieldReadError("", "a parameter must be an object of overrideState and value");
                // A switch that is not a boolean makes get throw a json::exception, not a
                // FieldReadError, so both are caught below. The value of that parameter is then
                // not read either.
                if (auto o = value.find("overrideState"); o != value.end()) list[index]->overrideState = o->get<bool>();
                if (auto v = value.find("value"); v != value.end()) list[index]->ReadValue(*v, context);
            } catch (const FieldReadError& e) {
                Debug::LogError("[VolumeProfile] " + profile.name() + ": " + name + "." + key + " could not be read: " + e.what());
            } catch (const json::exception& e) {
                Debug::LogError("[VolumeProfile] " + profile.name() + ": " + name + "." + key + " could not be read: " + e.what());
            }
        }
    }
}

// The constant exists for its initialiser, which performs the registration when the program loads.
[[maybe_unused]] const bool kDataTypeRegistered = [] {
    ScriptableObject::RegisterType<VolumeProfile>("VolumeProfile", {{"components", ReadComponents, WriteComponents}});
    return true;
}();

} // namespace

} // namespace Zemble
