/*
 * Builds the listing by experiment: it makes live objects, writes out a field's default, then
 * offers the field trial values and looks at what it kept. Build makes one set of probes for the
 * whole run; Components and DataTypes go through the registered types and hand a field to
 * FieldEntry together with a ReadBack closure. Explorer sees only that closure, so components and
 * data objects share one search. References go in as {"probe": index} and come out as {"ref":
 * kind}; the reader takes both, because a value written back becomes part of the next trial. The
 * probes must outlive the readers made from them.
 */
#include "app/startup/RegisteredFieldsDump.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/assets/Shader.h"
#include "platform/engine/assets/Sprite.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/base/FileReplacement.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace {

using nlohmann::json;
using namespace Zemble;

// The kind is both what the listing shows and the key by which the reader finds a probe again, so
// the two uses must keep the same spelling.
std::string KindOf(const Object* object) {
    if (dynamic_cast<const GameObject*>(object)) return "GameObject";
    if (auto* component = dynamic_cast<const Component*>(object)) return "component:" + component->GetType().name();
    if (dynamic_cast<const ScriptableObject*>(object)) return "data:" + object->TypeName();
    return "asset:" + object->TypeName();
}

// One object of every kind a reference can name, offered to the fields as {"probe": index}.
class Probes {
public:
    // The order here fixes the probe indexes and the order of kinds in every "refs" list; the
    // plain GameObject is index 0.
    Probes() {
        Add(GameObject::CreateTemplate("Probe"));
        for (const ComponentType* type : ComponentRegistry::All()) {
            // The game's root is one per program; it is not made for a listing.
            if (!type->CanCreate() || type->name() == "GameRoot") continue;
            GameObject* holder = GameObject::CreateTemplate("Probe " + type->name());
            // The holder goes into made_ alone: it is destroyed with the rest but not offered,
            // since probe 0 already stands for GameObject.
            made_.push_back(holder);
            // A new object already has a transform, so a type that transform satisfies uses it
            // instead of adding another component.
            Component* component =
                holder->transform()->GetType().IsA(*type) ? static_cast<Component*>(holder->transform()) : holder->AddComponent(*type);
            // Exact type only. For a base type of the transform the component found would carry
            // the derived type's kind, and that kind would be listed twice.
            if (component && &component->GetType() == type) kinds_.emplace_back(KindOf(component), component);
        }
        for (const ScriptableObject::DataType* type : ScriptableObject::AllTypes())
            if (ScriptableObject* data = ScriptableObject::CreateInstance(type->name)) Add(data);
        auto* texture = Object::Create<Texture2D>(2, 2);
        Add(texture);
        Add(Sprite::Create(texture, Rect(0, 0, 2, 2), Vector2(0.5f, 0.5f)));
        Shader* shader = Shader::Create("Probe/Plain");
        Add(shader);
        Add(Material::Create(shader));
        Add(Object::Create<Mesh>());
        Add(Object::Create<TextAsset>());
    }
    ~Probes() {
        // Newest first, so the sprite goes before its texture and the material before its shader.
        // The handle is asked each time because an earlier destruction may have emptied it.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            if (Object* object = it->get()) Object::DestroyImmediate(object);
    }
    // A copy's destructor would destroy the objects the first one still offers.
    Probes(const Probes&) = delete;
    Probes& operator=(const Probes&) = delete;

    std::size_t size() const { return kinds_.size(); }
    const std::string& kind(std::size_t i) const { return kinds_[i].first; }

    SerializeContext Reader() const {
        SerializeContext context;
        // The closure keeps a pointer to this Probes, so the context is valid only while it lives.
        context.readObject = [this](const json& value) -> Object* {
            if (value.is_null()) return nullptr;
            // A probe by its index, or an element found before, as it was written back.
            if (value.is_object() && value.contains("probe")) return kinds_.at(value["probe"].get<std::size_t>()).second.get();
            if (value.is_object() && value.contains("ref"))
                for (const auto& [kind, object] : kinds_)
                    if (kind == value["ref"]) return object.get();
            // An empty object ends here too, which is how a reference refuses the plain {} shape
            // and is left for the probes.
            throw FieldReadError("", "not a probe");
        };
        return context;
    }
    static SerializeContext Writer() {
        SerializeContext context;
        context.writeObject = [](const Object* object) -> json {
            if (!object) return nullptr;
            return {{"ref", KindOf(object)}};
        };
        return context;
    }

private:
    void Add(Object* object) {
        if (!object) return;
        made_.push_back(object);
        kinds_.emplace_back(KindOf(object), object);
    }
    // Handles: a probe's own teardown may take another probe with it.
    std::vector<std::pair<std::string, Zemble::Ref<Object>>> kinds_;
    std::vector<Zemble::Ref<Object>> made_;
};

// Reads a whole field's value and writes it back; false when the field refuses it.
using ReadBack = std::function<bool(const json& value, json& written)>;

// Finds what a field accepts by changing one place in its whole value and passing that value
// through read_. It keeps no results of its own; they go to the caller's filled and holes.
class Explorer {
public:
    Explorer(const Probes& probes, ReadBack read) : probes_(probes), read_(std::move(read)) {}

    // The field's default with every empty list given one element (so that what lies inside
    // has a place), and the null references it holds with the kinds each takes.
    void Run(const json& value, json& filled, json& holes) {
        filled = value;
        holes = json::array();
        Walk(filled, json::json_pointer(), 0, holes);
    }

private:
    // Works on a copy, so a refused trial leaves the caller's value as it was.
    bool ReadAt(const json& whole, const json::json_pointer& at, const json& value, json& written) {
        json candidate = whole;
        if (at.empty()) candidate = value;
        else candidate[at] = value;
        return read_(candidate, written);
    }
    // Null when the path is missing, which a const lookup must not be asked for. The result points
    // into whole and is good only while that is unchanged.
    static const json* At(const json& whole, const json::json_pointer& at) {
        return whole.contains(at) ? &whole[at] : nullptr;
    }
    json RefsAt(const json& whole, const json::json_pointer& at) {
        json refs = json::array();
        for (std::size_t i = 0; i < probes_.size(); ++i) {
            json written;
            if (!ReadAt(whole, at, json{{"probe", i}}, written)) continue;
            const json* back = At(written, at);
            // Acceptance is not enough: a field may take the value and still write null, so the
            // kind counts only if something came back.
            if (back && !back->is_null()) refs.push_back(probes_.kind(i));
        }
        return refs;
    }
    void Walk(json& whole, const json::json_pointer& at, int depth, json& holes) {
        // Bounds types that contain lists of themselves, where each filled element brings another
        // empty list. With a list field whose elements hold "children", "/0/children/0/children"
        // is depth 4 and still gets an element, but that element, at depth 5, is not entered.
        if (depth > 4) return;
        json& value = at.empty() ? whole : whole[at];
        if (value.is_null()) {
            json refs = RefsAt(whole, at);
            // A null that takes no probe is not reported as a hole.
            if (!refs.empty()) holes.push_back({{"at", at.to_string()}, {"refs", refs}});
            return;
        }
        if (value.is_array()) {
            if (value.empty()) {
                // The first shape that survives wins, so the order matters: {} comes before the
                // scalars and the probes last. A list that refuses {} but takes numbers becomes
                // [0], and 0.5 is never tried.
                std::vector<json> shapes = {json::object(), 0, 0.5, "x", true, json{{"keys", json::array({json::object()})}}};
                for (std::size_t i = 0; i < probes_.size(); ++i) shapes.push_back({{"probe", i}});
                for (const json& shape : shapes) {
                    json written;
                    if (!ReadAt(whole, at, json::array({shape}), written)) continue;
                    const json* back = At(written, at);
                    if (!back || !back->is_array() || back->size() != 1) continue;
                    // Keeps the value as the field wrote it, with its members filled in, not the
                    // bare shape. This replaces the whole tree, so the value reference above is
                    // dead from here on and the list is looked up afresh.
                    whole = written;
                    break;
                }
                json& list = at.empty() ? whole : whole[at];
                if (list.empty()) return;
                // An element that is a reference: every kind it takes.
                if (list[0].is_object() && list[0].contains("ref")) {
                    json refs = RefsAt(whole, at / 0);
                    if (!refs.empty()) holes.push_back({{"at", (at / 0).to_string()}, {"refs", refs}});
                    return;
                }
            }
            // Only the first element is explored; it stands for the others.
            Walk(whole, at / 0, depth + 1, holes);
            return;
        }
        if (value.is_object()) {
            // A reference that already holds something is no hole, and its kind shows in the value
            // itself.
            if (value.contains("ref")) return;
            // The keys are copied first because a deeper Walk may replace the whole tree and with
            // it the object being iterated.
            std::vector<std::string> keys;
            for (const auto& item : value.items()) keys.push_back(item.key());
            for (const std::string& key : keys) Walk(whole, at / key, depth + 1, holes);
        }
    }
    const Probes& probes_;
    ReadBack read_;
};

json FieldEntry(const std::string& name, const json& value, const Probes& probes, const ReadBack& read) {
    json filled, holes;
    Explorer(probes, read).Run(value, filled, holes);
    json entry{{"name", name}, {"default", value}};
    // Present only when a list was given an element. Hole paths refer to this value when it is
    // there: a default of [] has no "/0", but its filled form does.
    if (filled != value) entry["filled"] = filled;
    if (!holes.empty()) entry["holes"] = holes;
    return entry;
}

json Components(const Probes& probes) {
    json out = json::array();
    const SerializeContext reader = probes.Reader();
    const SerializeContext writer = Probes::Writer();
    for (const ComponentType* type : ComponentRegistry::All()) {
        json entry{{"type", type->name()}, {"creatable", type->CanCreate()}, {"fields", json::array()}};
        // A type that cannot be created, and GameRoot, still get an entry, with an empty field
        // list.
        if (type->CanCreate() && type->name() != "GameRoot") {
            GameObject* holder = GameObject::CreateTemplate("Listing " + type->name());
            Component* component =
                holder->transform()->GetType().IsA(*type) ? static_cast<Component*>(holder->transform()) : holder->AddComponent(*type);
            if (component) {
                for (const ComponentField* field : type->FieldChain()) {
                    // Each trial really sets the field on the live component. The default is safe
                    // from this because it is written out as an argument before FieldEntry starts
                    // its trials.
                    ReadBack read = [&](const json& value, json& written) {
                        std::string error;
                        std::vector<std::string> skipped;
                        if (!type->ReadField(*component, *field, value, reader, error, &skipped)) return false;
                        written = field->write(*component, writer);
                        return true;
                    };
                    entry["fields"].push_back(FieldEntry(field->name, field->write(*component, writer), probes, read));
                }
            }
            Object::DestroyImmediate(holder);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

json DataTypes(const Probes& probes) {
    json out = json::array();
    const SerializeContext reader = probes.Reader();
    const SerializeContext writer = Probes::Writer();
    for (const ScriptableObject::DataType* type : ScriptableObject::AllTypes()) {
        json entry{{"type", type->name}, {"fields", json::array()}};
        ScriptableObject* data = ScriptableObject::CreateInstance(type->name);
        // Unlike a component type, a data type that yields no object is left out altogether.
        if (!data) continue;
        std::vector<const ScriptableObject::DataType*> chain;
        // Inserting at the front puts the base first: for C derived from B derived from A the
        // fields come out in the order A, B, C.
        for (const ScriptableObject::DataType* t = type; t; t = t->base) chain.insert(chain.begin(), t);
        for (const ScriptableObject::DataType* t : chain)
            for (const ScriptableObject::Field& field : t->fields) {
                if (type->FindField(field.name) != &field) continue;  // hidden by a derived type's field
                ReadBack read = [&](const json& value, json& written) {
                    try {
                        // Data fields report a refusal by throwing, so the exception is turned
                        // into the false that Explorer expects.
                        field.read(*data, value, reader);
                    } catch (const std::exception&) {
                        return false;
                    }
                    written = field.write(*data, writer);
                    return true;
                };
                entry["fields"].push_back(FieldEntry(field.name, field.write(*data, writer), probes, read));
            }
        Object::DestroyImmediate(data);
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace

nlohmann::json RegisteredFieldsDump::Build() {
    // Declared here so that it outlives both calls below, whose readers point into it.
    Probes probes;
    return json{{"components", Components(probes)}, {"data", DataTypes(probes)}};
}

bool RegisteredFieldsDump::Write(const std::string& path) {
    try {
        // The listing is complete before WriteWhole is called, so a failure while building does
        // not touch the file. Only an IOException becomes false; other exceptions reach the
        // caller.
        Zemble::FileReplacement::WriteWhole(path, Build().dump(1) + "\n");
        return true;
    } catch (const Zemble::IOException& e) {
        Zemble::Debug::LogError("[client] the field listing was not written to " + path + ": it " + std::string(e.what()));
        return false;
    }
}
