/*
 * Turns a JSON document into a tree of game objects in two phases. BuildNode walks the document
 * depth first, creates the game objects with their transforms and components, and queues the
 * components' field values. Build reads those fields only when the whole tree stands, so a path
 * may refer to a node that comes later in the document. Structural errors and broken paths travel
 * as exceptions to Build, which destroys the partial tree and fills in the error text; a field
 * that cannot be read is only logged.
 */
#include "platform/engine/core/ObjectTemplate.h"

#include "platform/engine/base/AsciiText.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace Zemble {

using nlohmann::json;

namespace {

// The fields pointer leads into the caller's document, so an entry is valid only while that
// document lives unchanged, which holds for the length of Build.
struct Pending {
    Component* component;
    const ComponentType* type;
    const json* fields;
    std::string owner;  // the game object's name, for errors
};

// Raised while building; the caller turns it into the error text.
struct BuildError {
    // Not derived from std::exception, so a handler for that type does not catch it; Build catches
    // it by its own type.
    std::string message;
};


Vector3 ReadVector3(const json& v, const std::string& what) {
    // Only the shape is checked here. An element that is not a number makes get throw a JSON
    // exception, which Build reports as a malformed document.
    if (!v.is_array() || v.size() != 3) throw BuildError{what + " needs three numbers"};
    return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Adds each game object to made as soon as it exists, parents before children. The first entry is
// therefore the root even when this function throws before returning, and Build relies on that to
// clean up.
GameObject* BuildNode(const json& node, GameObject* parent, std::vector<Pending>& pending, std::vector<GameObject*>& made) {
    if (!node.is_object()) throw BuildError{"a game object must be a JSON object"};
    std::string name = node.value("name", std::string("GameObject"));
    GameObject* go = GameObject::CreateTemplate(name);
    made.push_back(go);
    // Attached before the steps below that can throw, so that destroying the root also takes this
    // half-built node.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    if (node.contains("layer")) go->SetLayer(detail::ReadNumber<int>(node["layer"]));
    if (node.contains("tag")) go->SetTag(node["tag"].get<std::string>());
    if (node.contains("transform")) {
        const json& t = node["transform"];
        if (t.contains("localPosition")) go->transform()->SetLocalPosition(ReadVector3(t["localPosition"], name + " localPosition"));
        if (t.contains("localScale")) go->transform()->SetLocalScale(ReadVector3(t["localScale"], name + " localScale"));
        if (t.contains("localRotation")) {
            const json& q = t["localRotation"];
            if (!q.is_array() || q.size() != 4) throw BuildError{name + " localRotation needs four numbers"};
            go->transform()->SetLocalRotation(Quaternion(q[0].get<float>(), q[1].get<float>(), q[2].get<float>(), q[3].get<float>()));
        }
    }
    if (node.contains("components")) {
        for (const json& c : node["components"]) {
            std::string typeName = c.value("type", std::string());
            const ComponentType* type = ComponentRegistry::Find(typeName);
            // An unknown type ends the whole build, unlike an unknown field, which is skipped
            // later.
            if (!type) throw BuildError{"unknown component type \"" + typeName + "\" on " + name};
            // The object's own transform, or a derived one taking its place.
            Component* component = go->transform()->GetType().IsA(*type) ? static_cast<Component*>(go->transform())
                                                                          : go->AddComponent(*type);
            if (!component) throw BuildError{"component " + typeName + " cannot be added to " + name};
            // A component without fields is still queued, with a null pointer that Build passes
            // over.
            const json* fields = c.contains("fields") ? &c["fields"] : nullptr;
            if (fields && !fields->is_object()) throw BuildError{"fields of " + typeName + " on " + name + " must be an object"};
            pending.push_back({component, type, fields, name});
        }
    }
    if (node.contains("children"))
        for (const json& child : node["children"]) BuildNode(child, go, pending, made);
    // Deactivate last so that the children are attached under an inactive parent as authored.
    if (node.contains("active") && !node["active"].get<bool>()) go->SetActive(false);
    return go;
}

} // namespace

GameObject* ObjectTemplate::Build(const json& document, const AssetResolver& resolve, std::string& error, const std::string& source) {
    // Empty without a source, so that it can be appended to each message without a test.
    const std::string inTemplate = source.empty() ? std::string() : " (template " + source + ")";
    // The field being read, for a reference that finds nothing to name it.
    std::string reading;
    std::vector<Pending> pending;
    std::vector<GameObject*> made;
    GameObject* root = nullptr;
    try {
        // The root is set only once the whole tree is built. The reader below resolves paths from
        // it, so no field may be read before this point.
        root = BuildNode(document, nullptr, pending, made);
        SerializeContext context;
        context.readObject = [&](const json& value) -> Object* {
            if (value.is_null()) return nullptr;
            // A value of the wrong kind is the field's to refuse; a reference into the tree
            // that finds nothing breaks the whole document.
            if (!value.is_object()) throw FieldReadError("", std::string("an object reference must be a JSON object or null, not ") + value.type_name());
            if (value.contains("asset")) {
                // Resolvers see lower-case names only: "Props/Door" is asked for as "props/door".
                std::string asset = AsciiText::ToLower(value["asset"].get<std::string>());
                // With no resolver each asset reference counts as missing. That is a warning and a
                // null reference, not a failed build.
                Object* found = resolve ? resolve(asset, value.value("type", std::string())) : nullptr;
                if (!found)
                    Debug::LogWarning("The referenced asset " + asset + " is missing (is its bundle loaded?)" +
                                      (reading.empty() ? std::string() : ": " + reading) + inTemplate);
                return found;
            }
            if (value.contains("path")) {
                std::string path = value["path"].get<std::string>();
                // Paths start below the root, and the empty path is the root itself: "A/B" is
                // looked up from the root's transform, without the root's own name.
                Transform* target = path.empty() ? root->transform() : root->transform()->Find(path);
                if (!target) throw BuildError{"no game object at path \"" + path + "\" in template " + root->name()};
                // Without "component" the reference is to the game object itself.
                if (!value.contains("component")) return target->gameObject();
                std::string typeName = value["component"].get<std::string>();
                Component* component = target->gameObject()->GetComponent(typeName);
                if (!component) throw BuildError{"no component " + typeName + " at path \"" + path + "\" in template " + root->name()};
                return component;
            }
            throw FieldReadError("", "an object reference needs \"asset\" or \"path\"");
        };
        std::string fieldError;
        // Content outlives code: a field the type no longer (or not yet) has, or a value of
        // another kind, is skipped and the rest loads. A tree holding many copies of one
        // component reports each type and field once.
        std::set<std::pair<std::string, std::string>> reported;
        auto firstReport = [&](const ComponentType& type, const std::string& field) {
            // True only the first time a type and name pair is seen. Unknown fields, unreadable
            // values and skipped members share the set, so a name reported for one of these
            // reasons is not reported again for another.
            return reported.emplace(type.name(), field).second;
        };
        for (const auto& p : pending) {
            if (!p.fields) continue;
            const auto chain = p.type->FieldChain();
            // This loop only reports names the type does not have. The next one does the reading,
            // in the order of the type's fields and not of the document.
            for (const auto& item : p.fields->items()) {
                const std::string& field = item.key();
                const bool known = std::any_of(chain.begin(), chain.end(), [&](const ComponentField* f) { return f->name == field; });
                if (!known && firstReport(*p.type, field))
                    Debug::LogWarning("component type " + p.type->name() + " has no field \"" + field + "\" (on " + p.owner +
                                      "); it is skipped" + inTemplate);
            }
            for (const ComponentField* f : chain) {
                auto it = p.fields->find(f->name);
                if (it == p.fields->end()) continue;
                // Read by the asset warning in readObject, which otherwise knows only the
                // reference and not the field holding it.
                reading = "field '" + f->name + "' of " + p.type->name() + " on " + p.owner;
                try {
                    // A value the field cannot take is logged and the field keeps its default;
                    // a member a record inside it does not know is skipped like a field.
                    std::vector<std::string> skipped;
                    // The report test comes last, so the field is read on each component and is
                    // marked as reported only after a failed read.
                    if (!p.type->ReadField(*p.component, *f, *it, context, fieldError, &skipped) && firstReport(*p.type, f->name))
                        Debug::LogError("[" + p.type->name() + "] on " + p.owner + ": " + fieldError + inTemplate);
                    for (const std::string& path : skipped)
                        if (firstReport(*p.type, path))
                            Debug::LogWarning("component type " + p.type->name() + " has no field \"" + path + "\" (on " + p.owner +
                                              "); it is skipped" + inTemplate);
                } catch (const BuildError& e) {
                    // The reader knows the path but not the field, so the field is added here. The
                    // caller then gets a text such as: no game object at path "A/B" in template
                    // Door (field 'target' of Hinge on Door).
                    throw BuildError{e.message + " (field '" + f->name + "' of " + p.type->name() + " on " + p.owner + ")"};
                }
                reading.clear();
            }
        }
        return root;
    } catch (const BuildError& e) {
        error = e.message;
    } catch (const json::exception& e) {
        error = std::string("malformed game object document: ") + e.what();
    }
    // The first entry is the root, and its children go with it. The list is empty when the
    // document failed before a game object was made.
    if (!made.empty()) Object::DestroyImmediate(made.front());
    return nullptr;
}

} // namespace Zemble
