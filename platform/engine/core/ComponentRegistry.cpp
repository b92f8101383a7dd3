/*
 * Keeps the table of component types and moves their fields to and from JSON and between
 * components. Types are added once and stay for the life of the process, so pointers to them and
 * to their fields can be held freely. Reading, writing and copying walk the inheritance chain from
 * the root base down to the type itself. While a field is read, thread-local links record the
 * field and the steps taken inside it, from which SkipUnknownMember builds the path of a member it
 * reports.
 */
#include "platform/engine/core/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/engine/base/Debug.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/Object.h"

namespace Zemble {

namespace {
struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    // The transparent comparator lets Find look up a string_view without building a string. The
    // pointers stay valid when the types vector grows, because each type is allocated on its own.
    std::map<std::string, const ComponentType*, std::less<>> byName;
};
Registry& registry() {
    // Never destroyed: objects alive at exit may still ask for their types.
    static Registry& r = *new Registry;
    return r;
}
} // namespace

// The base class is initialised before the members, so the message is put together while both
// strings still hold their text.
FieldReadError::FieldReadError(std::string where, std::string reason)
    : std::runtime_error(where.empty() ? reason : where + ": " + reason), where_(std::move(where)), reason_(std::move(reason)) {}

nlohmann::json SerializeContext::WriteObject(const Object* object) const {
    if (writeObject) return writeObject(object);
    return object ? nlohmann::json(object->GetInstanceID()) : nlohmann::json(nullptr);
}

Object* SerializeContext::ReadObject(const nlohmann::json& value) const {
    if (readObject) return readObject(value);
    // Without a readObject hook, anything but an integer, JSON null included, reads as a null
    // reference and not as an error.
    if (!value.is_number_integer()) return nullptr;
    return Object::FindObjectFromInstanceID(value.get<int>());
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::unique_ptr<Component> ComponentType::Create() const { return factory_ ? factory_() : nullptr; }

// Collects the chain from derived to base and then walks it backwards, so base fields come first.
// The pointers refer into each type's own field list.
std::vector<const ComponentField*> ComponentType::FieldChain() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t; t = t->base_) chain.push_back(t);
    std::vector<const ComponentField*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields_) out.push_back(&f);
    return out;
}

// The search starts at the type itself, so the nearest marked type wins: if A and its derived B
// are both marked, a C derived from B yields B.
const ComponentType* ComponentType::SingleInstanceType() const {
    for (const ComponentType* t = this; t; t = t->base_)
        if (t->disallowMultiple_) return t;
    return nullptr;
}

std::vector<const ComponentType*> ComponentType::RequiredTypes() const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t; t = t->base_) chain.insert(chain.begin(), t);
    std::vector<const ComponentType*> out;
    // The getters are called here and not at registration, so a required type may register later
    // than the type that needs it. A type required at two levels appears twice.
    for (const ComponentType* t : chain)
        for (auto get : t->required_) out.push_back(&get());
    return out;
}

nlohmann::json ComponentType::WriteFields(const Component& component, const SerializeContext& context) const {
    nlohmann::json out = nlohmann::json::object();
    // If a derived type reuses a base field's name, the derived value replaces the base's under
    // that key.
    for (const ComponentField* f : FieldChain()) out[f->name] = f->write(component, context);
    return out;
}

void ComponentType::ReadFields(Component& component, const nlohmann::json& document, const SerializeContext& context) const {
    if (!document.is_object()) {
        Debug::LogError("[" + name_ + "] serialised fields must be a JSON object");
        return;
    }
    std::string error;
    for (const ComponentField* f : FieldChain()) {
        auto it = document.find(f->name);
        // A field missing from the document keeps its present value.
        if (it == document.end()) continue;
        if (!ReadField(component, *f, *it, context, error)) Debug::LogError("[" + name_ + "] " + error);
    }
}

bool ComponentType::ReadField(Component& component, const ComponentField& field, const nlohmann::json& value,
                              const SerializeContext& context, std::string& error, std::vector<std::string>* skipped) const {
    std::vector<std::string> paths;
    struct LogSkipped {
        const std::string& type;
        std::vector<std::string>& paths;
        std::vector<std::string>* skipped;
        // Reporting from the destructor covers the refused read as well as the successful one, so
        // skipped members are reported on either return. It must be declared after paths, which it
        // still reads while being destroyed.
        ~LogSkipped() {
            if (skipped) skipped->insert(skipped->end(), paths.begin(), paths.end());
            else
                for (const std::string& path : paths)
                    Debug::LogWarning("component type " + type + " has no field \"" + path + "\"; it is skipped");
        }
    } logSkipped{name_, paths, skipped};
    // The exception types caught below become a false result with text in error; any other
    // exception passes on to the caller.
    try {
        SkippedMembersScope scope(field.name, paths);
        field.read(component, value, context);
        return true;
    } catch (const FieldReadError& e) {
        // The path inside the field starts with the field's own name ("items[1].renderer").
        error = "field '" + field.name + "' could not be read: " + (e.where().empty() ? "" : field.name + e.where() + ": ") + e.reason();
    } catch (const nlohmann::json::exception& e) {
        error = "field '" + field.name + "' could not be read: " + e.what();
    } catch (const Exception& e) {
        // A setter or value type refusing what was stored (too many gradient keys, a text
        // that does not parse): the field keeps its value like any other refusal.
        error = "field '" + field.name + "' could not be read: " + e.what();
    }
    return false;
}

void ComponentType::CopyFields(const Component& from, Component& to, const CloneContext& context) const {
    std::vector<const ComponentType*> chain;
    for (const ComponentType* t = this; t; t = t->base_) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields_) f.copy(from, to, context);
    // Hooks wait until the fields of the whole chain are copied, so even a base type's hook finds
    // the derived fields in place.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->copy_) (*it)->copy_(from, to, context);
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    auto& r = registry();
    auto existing = r.byName.find(type->name_);
    if (existing != r.byName.end()) {
        // Registration runs during static initialisation, before the log's listeners may exist.
        std::fprintf(stderr, "Error: component type name '%s' is registered twice; the later one is reachable only by its class\n",
                     type->name_.c_str());
        // The duplicate is still stored, so its own StaticType works and All lists it, while Find
        // goes on returning the first one registered.
        r.types.push_back(std::move(type));
        return *r.types.back();
    }
    r.types.push_back(std::move(type));
    // The type has been moved from by now, so the key and pointer are taken from the stored entry.
    r.byName.emplace(r.types.back()->name_, r.types.back().get());
    return *r.types.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& t : registry().types) out.push_back(t.get());
    return out;
}

std::string ComponentRegistry::ShortName(const char* className) {
    std::string s = className;
    auto pos = s.rfind("::");
    // "Zemble::Behaviour" has its last "::" at index 6, so the text from index 8, "Behaviour", is
    // kept.
    return pos == std::string::npos ? s : s.substr(pos + 2);
}

namespace {
// Held per thread, so reads on different threads do not mix their paths.
thread_local const detail::ReadStep* currentStep = nullptr;
thread_local const SkippedMembersScope* currentSkipScope = nullptr;
} // namespace

const detail::ReadStep*& detail::CurrentReadStep() { return currentStep; }

// Remembers the enclosing scope and the step current at the start, so scopes nest and a path
// begins at the innermost field. Scopes must end in reverse order of creation.
SkippedMembersScope::SkippedMembersScope(std::string field, std::vector<std::string>& collect)
    : field_(std::move(field)), collect_(collect), outer_(currentSkipScope), step_(currentStep) {
    currentSkipScope = this;
}

SkippedMembersScope::~SkippedMembersScope() { currentSkipScope = outer_; }

void SkipUnknownMember(const std::string& member) {
    // The steps taken since the innermost field began, outermost first.
    const detail::ReadStep* stop = currentSkipScope ? currentSkipScope->step_ : nullptr;
    std::vector<const detail::ReadStep*> steps;
    // The links run from innermost to outermost, hence the reversed walk below. With field "items"
    // and steps "[1]" and ".renderer", an unknown member "foo" gives "items[1].renderer.foo"; with
    // no field and no steps it is plain "foo".
    for (const detail::ReadStep* s = currentStep; s && s != stop; s = s->outer) steps.push_back(s);
    std::string path = currentSkipScope ? currentSkipScope->field_ : std::string();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += (*it)->text((*it)->step);
    path += (path.empty() ? "" : ".") + member;
    if (currentSkipScope) currentSkipScope->collect_.push_back(std::move(path));
    else Debug::LogWarning("a stored record has no member \"" + path + "\"; it is skipped");
}

void SkipUnknownMembers(const nlohmann::json& json, std::initializer_list<std::string_view> known) {
    // A value that is not an object has no members to compare and is passed over without a report.
    if (!json.is_object()) return;
    for (const auto& item : json.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) SkipUnknownMember(item.key());
}

std::string detail::IndexStep(std::size_t index) {
    std::string step = "[";
    step += std::to_string(index);
    step += ']';
    return step;
}

} // namespace Zemble
