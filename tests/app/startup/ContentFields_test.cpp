// Content reaches the logic: every serialised field of every registered component type, set to a
// value other than its default in a template, survives our packer, the bundle loader and
// Instantiate. Values are found by asking each field's own reader (a candidate it refuses is
// not used), so no field needs a hand-written sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/startup/HostStartup.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ScriptableObject.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/engine/core/FrameStepper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/core/ValueCodecs.h"
#include "actors/movement/Footprint.h"
#include "actors/movement/FootprintManager.h"
#include "actors/movement/FootprintMesh.h"
#include "platform/engine/assets/Material.h"
#include "platform/engine/assets/Mesh.h"
#include "platform/engine/physics/BoxCollider.h"
#include "render/environment/sky/AreaAtmosphere.h"
#include "render/environment/sky/QzDayNightCycleProfile.h"
#include "render/environment/sky/QzSunObject.h"
#include "platform/engine/render/Volume.h"
#include "platform/engine/render/VolumeProfile.h"
#include "render/materials/VerticalFog.h"
#include "render/pipeline/passes/post/Bloom.h"
#include "tools/bundle-packer/BundlePacker.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace Zemble;

// Writes one source file for the packer. Content travels as a std::string of raw bytes, so the PNG
// fixture and the JSON texts go through the same call.
void WriteFile(const fs::path& path, const std::string& text) {
    // The paths in the file maps are nested several folders deep and arrive in map order, so each
    // write makes its own folders. For a folder that is already there the call does nothing.
    fs::create_directories(path.parent_path());
    // Binary mode keeps the bytes as they are. In text mode some platforms rewrite line ends,
    // which would damage the PNG held in the same map as the texts.
    std::ofstream(path, std::ios::binary) << text;
}

std::string Slug(std::string text) {
    // The cast to unsigned char is needed because isalnum is undefined for negative values, which
    // a plain char can hold. Each other character becomes one underscore, so
    // "Takrel.UIFollowTarget" gives "Takrel_UIFollowTarget" and stays apart from "UIFollowTarget".
    // The result serves as file name and as the name of a target child, and no '/' is left in it
    // that could be read as a path step.
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

// The path of `t` below `root` ("" for the root), or false when it is outside.
bool RelativePath(const Transform* root, const Transform* t, std::string& path) {
    std::vector<std::string> names;
    // Walks upward, so the names come out deepest first, and root's own name is not among them.
    // The loop below turns them round: for a body "B" inside "A" under root, names is {"B", "A"}
    // and path becomes "A/B".
    for (; t && t != root; t = t->parent()) names.push_back(t->gameObject()->name());
    // The walk ends either at root or above the topmost object, and only the first counts as
    // inside. With a null root both ends are the same, so each transform counts as inside and its
    // path starts at its topmost ancestor. The default check at the end of the packing test passes
    // such a null root.
    if (t != root) return false;
    path.clear();
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return true;
}

// The shared asset library every template may refer to: one asset of each kind the packer
// carries, and one data asset of every registered data type.
struct Library {
    // Paths here are lower-case because bundles are asked for assets by the lower-case path, while
    // the keys of files keep the case the sources are written with. One path may stand here more
    // than once with different types.
    std::vector<std::pair<std::string, std::string>> assets;  // asset path, type
    std::map<std::string, std::string> files;                   // path -> content

    // Fills both members together; each asset added to one needs its entry in the other. The data
    // types come from the ScriptableObject registry, so the render load hooks must have run before
    // this, which the fixture's SetUp sees to.
    void Fill() {
        const fs::path art = fs::path(HOST_SOURCE_DIR) / "tests/fixtures/packer/game/Assets/Art";
        std::ifstream png(art / "icon.png", std::ios::binary);
        // The parentheses read the whole stream through iterators; the empty braces are the end
        // iterator. The stream was opened in binary mode for the same reason as in WriteFile.
        files["Assets/Lib/icon.png"] = std::string(std::istreambuf_iterator<char>(png), {});
        // A side file of the image, not an asset of its own. It is written beside the PNG but
        // Paths leaves it out of the bundle list, and the PNG is then asked for both as a texture
        // and as a sprite.
        files["Assets/Lib/icon.png.sprite.json"] = "{}";
        assets.push_back({"assets/lib/icon.png", "Texture2D"});
        assets.push_back({"assets/lib/icon.png", "Sprite"});
        // The name inside the shader is what the material refers to two lines below, not the
        // shader's file path. Changing one without the other breaks the material's reference.
        files["Assets/Lib/Plain.shader"] = R"({"name": "Lib/Plain"})";
        assets.push_back({"assets/lib/plain.shader", "Shader"});
        files["Assets/Lib/Plain.mat"] = R"({"shader": "Lib/Plain"})";
        assets.push_back({"assets/lib/plain.mat", "Material"});
        // One triangle over three vertices is enough: the mesh only has to exist as something a
        // field can refer to. Nothing in these tests looks at its shape.
        files["Assets/Lib/Quad.mesh"] = R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})";
        assets.push_back({"assets/lib/quad.mesh", "Mesh"});
        files["Assets/Lib/Thing.prefab"] = R"({"name": "Thing"})";
        assets.push_back({"assets/lib/thing.prefab", "GameObject"});
        files["Assets/Lib/Note.txt"] = "note";
        assets.push_back({"assets/lib/note.txt", "TextAsset"});
        // Each registered data type gets an asset with no fields set, so a component field that
        // refers to a data type can find a candidate of that type. A newly registered type joins
        // the library by itself.
        for (const ScriptableObject::DataType* type : ScriptableObject::AllTypes()) {
            const std::string file = "Assets/Lib/Data/" + Slug(type->name) + ".asset";
            files[file] = json{{"type", type->name}}.dump();
            // Only the copy used for loading is lowered; the file is written under its original
            // spelling. A type named "QzFogProfile" is written as
            // "Assets/Lib/Data/QzFogProfile.asset" and asked for as
            // "assets/lib/data/qzfogprofile.asset".
            std::string lower = file;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            assets.push_back({lower, type->name});
        }
    }
    // The list the bundle description takes: the keys of files, each once, even where assets names
    // a path twice.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& [path, content] : files)
            if (path.find(".sprite.json") == std::string::npos) out.push_back(path);
        return out;
    }
};

// Packs `files` into the bundles named in `bundles`, loads them, and returns them by name.
struct Packed {
    explicit Packed(fs::path folder) : dir(std::move(folder)) {}
    fs::path dir;
    // Filled by Pack and emptied by Unload. There is no destructor, so a test that leaves early
    // through an ASSERT keeps its bundles loaded until the fixture's TearDown unloads all of them.
    // Entries can be null after a failed load.
    std::map<std::string, AssetBundle*> bundles;

    // Writes the sources and the bundle description, packs them into a folder beside the sources,
    // then loads each named bundle from the packer's output. On failure it returns false with the
    // reason in error, and bundles may already hold the ones loaded before the failing one.
    bool Pack(const std::map<std::string, std::string>& files, const json& bundleList, std::string& error) {
        const fs::path source = dir / "source";
        const fs::path out = dir / "out";
        // Starts from an empty folder. The output is found by a name prefix below, so a file left
        // from an earlier run under the same prefix could be loaded in place of the fresh one.
        fs::remove_all(dir);
        for (const auto& [path, content] : files) WriteFile(source / path, content);
        // The manifest name given here is also the folder under the output in which the loop below
        // looks for bundles; the two spellings must stay the same.
        WriteFile(source / "bundles.json", json{{"manifest", "AssetBundle"}, {"bundles", bundleList}}.dump(1));
        auto result = Packer::BundlePacker().Pack(source.string(), out.string());
        if (!result.ok) {
            error = result.error;
            return false;
        }
        // The packer adds a suffix to a bundle's file name, so the file is searched for instead of
        // named. For "lib/all" the folder searched is AssetBundle/lib and the prefix is "all-". No
        // bundle in the same folder may have a name that extends another's with a dash, such as
        // "all-more", since it would match that prefix too.
        for (const auto& [name, list] : bundleList.items()) {
            for (const auto& entry : fs::directory_iterator(out / "AssetBundle" / fs::path(name).parent_path())) {
                const std::string file = entry.path().filename().string();
                if (file.rfind(fs::path(name).filename().string() + "-", 0) != 0) continue;
                bundles[name] = AssetBundle::LoadFromFile(entry.path().string());
            }
            // The index operator makes a null entry when no file matched, so a missing file and a
            // failed load end in the same message. Unload skips such null entries.
            if (!bundles[name]) {
                error = "bundle " + name + " did not load";
                return false;
            }
        }
        return true;
    }
    // Objects taken from the bundles must not be used after this call. The test's maps of library
    // objects still hold old pointers then, and are refilled before they are read again. A second
    // call finds an empty map and does nothing.
    void Unload() {
        for (auto& [name, bundle] : bundles)
            if (bundle) bundle->Unload(true);
        bundles.clear();
    }
};

// Objects written as documents name them: a tree object by its path below `root`, a library
// asset by its name; anything else by its id, which no document can hold.
SerializeContext Writer(const Transform* root, const std::map<const Object*, json>& assets) {
    SerializeContext context;
    // Root is captured by value but the asset map by reference, so the map must outlive the
    // context. The benefit is that a context sees the map as it stands when a field is written,
    // not as it stood when the context was made.
    context.writeObject = [root, &assets](const Object* object) -> json {
        if (!object) return nullptr;
        // Library assets are looked up before the tree is tried. The library's prefab is itself a
        // GameObject, so with a null root the tree test would accept it and write a path in place
        // of its asset name.
        if (auto it = assets.find(object); it != assets.end()) return it->second;
        const auto* component = dynamic_cast<const Component*>(object);
        // A component is located by the object that carries it, a GameObject by itself; any other
        // kind of object leaves go null and falls through to the id. A component of type Image on
        // the child "T_Image" is written as path "T_Image" with component "Image", and the child
        // itself as the path alone.
        const auto* go = component ? component->gameObject() : dynamic_cast<const GameObject*>(object);
        std::string path;
        if (go && RelativePath(root, go->transform(), path)) {
            json out{{"path", path}};
            if (component) out["component"] = component->GetType().name();
            return out;
        }
        // Such a value can never equal an expected one that names a path or an asset. A copy that
        // still points at its template's child therefore shows up as a plain mismatch, and Mutate
        // knows the "outside" key as a reference it may replace.
        return {{"outside", object->GetInstanceID()}};
    };
    return context;
}

// Finds, for one component type, a value for each field that differs from the default, by
// offering candidates to the field itself.
class ValueFinder {
public:
    // Keeps references to the type and both maps, which must outlive the finder. Stage must
    // succeed before Find or Try is used, since both work on the components it makes.
    ValueFinder(const ComponentType& type, const std::map<const Object*, json>& assets,
                const std::map<std::string, Object*>& assetByKey)
        : type_(type), assets_(assets), assetByKey_(assetByKey) {}

    // The stage: a root holding the component, with a child per referenced target made on
    // first use ("T_<type>" holding a component of that type, "T_GameObject" for objects).
    bool Stage() {
        // Builds the same object twice, once to write on and once to stay untouched. A type that
        // is the Transform or a base of it is already on a new object, so that one is used and no
        // second is added.
        auto make = [this](GameObject*& root) -> Component* {
            root = GameObject::CreateTemplate("Root");
            return root->transform()->GetType().IsA(type_) ? static_cast<Component*>(root->transform()) : root->AddComponent(type_);
        };
        component_ = make(root_);
        pristine_ = make(pristineRoot_);
        // The reader's function holds this finder's address, so the finder must not be copied or
        // moved once the stage is set. It is made after root_ because the targets it creates are
        // hung below that root.
        reader_ = Reader();
        // False when the type could not be put on an object. The packing test then lists the type
        // as skipped, and that list must be empty at the end.
        return component_ && pristine_;
    }
    // Also runs after a failed Stage, where one or both components may be null while the roots
    // exist. Target children made by the reader hang below root_ and go with it.
    ~ValueFinder() {
        if (root_) Object::DestroyImmediate(root_);
        if (pristineRoot_) Object::DestroyImmediate(pristineRoot_);
    }
    Component* component() const { return component_; }
    const std::set<std::string>& targets() const { return targets_; }

    // The counterpart of Writer: it turns the references Writer produces back into objects, with
    // the difference that a missing target is made on the spot. Fields can thus be offered a
    // reference to any component type without the stage being prepared for it.
    SerializeContext Reader() {
        SerializeContext context;
        context.readObject = [this](const json& value) -> Object* {
            if (value.is_null()) return nullptr;
            // Throwing makes the candidate a refused one. Returning null for a number or a string
            // would let a reference field accept 1 or "x" as an empty reference, and the finder
            // would learn nothing from it.
            if (!value.is_object()) throw FieldReadError("", "not a reference");
            if (value.contains("asset")) {
                // The key joins path and type, as in "assets/lib/icon.png|Sprite", because the
                // same path also stands for a texture. An unknown key reads as a null reference,
                // which for a null default is no change and so is not taken.
                auto it = assetByKey_.find(value["asset"].get<std::string>() + "|" + value.value("type", ""));
                return it == assetByKey_.end() ? nullptr : it->second;
            }
            const std::string path = value.value("path", "");
            Transform* child = root_->transform()->Find(path);
            // A child made for a candidate the field then refuses stays on the stage, and is found
            // again by name if offered once more. It does not reach the packed template, since
            // only targets named in an accepted value are noted.
            if (!child) {
                GameObject* made = GameObject::CreateTemplate(path);
                made->transform()->SetParent(root_->transform(), false);
                if (value.contains("component")) {
                    const ComponentType* t = ComponentRegistry::Find(value["component"].get<std::string>());
                    // An object already has its transform, so a reference to the transform type
                    // adds nothing. An unknown type name adds nothing either, and the look-up at
                    // the end of the function then decides what the field gets.
                    if (t && !made->transform()->GetType().IsA(*t)) made->AddComponent(*t);
                }
                child = made->transform();
            }
            if (!value.contains("component")) return child->gameObject();
            return child->gameObject()->GetComponent(value["component"].get<std::string>());
        };
        return context;
    }

    // The field's value after reading `candidate` (false when it refuses it or the value is the
    // default); the field is put back to its default either way.
    bool Try(const ComponentField& field, const json& original, const json& candidate, json& taken) {
        std::string error;
        // Reads the candidate through the same typed read the component's registration offers, so
        // its own range checks and type checks decide. A false result means refused, with the
        // reason in error, which is not needed here.
        const bool read = type_.ReadField(*component_, field, candidate, reader_, error);
        // What is kept is the value the field writes back, not the candidate. If a field holds at
        // most 10 and is offered 12, it may keep 10, and 10 is then what the packed template is
        // given and expected to return.
        if (read) taken = field.write(*component_, Writer(root_->transform(), assets_));
        // Runs after a refusal as well, since a failed read may have changed part of the field.
        // Without it the next candidate would be judged on top of the previous one, and later
        // fields would be tried on a component no longer at its defaults.
        field.copy(*pristine_, *component_, CloneContext{});
        // A value that comes back equal to the default proves nothing: losing it on the way
        // through packing would go unseen. Note that taken has been overwritten even when this
        // returns false, so callers use it only after true.
        return read && taken != original;
    }

    // A value of the field other than its default, or null when none was found.
    json Find(const ComponentField& field) {
        // The default is taken in written form, and the search starts from its shape: its JSON
        // kind tells Mutate which candidates make sense.
        const json original = field.write(*component_, Writer(root_->transform(), assets_));
        json local, found;
        if (!Mutate(field, original, original, {}, local, found)) return nullptr;
        // Only the final value is scanned, so the template gets children for the references it
        // really holds and not for each target tried on the way.
        NoteTargets(found);
        return found;
    }

private:
    using Setter = std::function<json(const json&)>;

    // Collects the child names that references in a value need, at any depth of lists and records.
    // An empty path means the root itself, which each template has anyway.
    void NoteTargets(const json& value) {
        if (value.is_object() && value.contains("path") && value["path"].is_string() && !value["path"].get<std::string>().empty())
            targets_.insert(value["path"].get<std::string>());
        if (value.is_structured())
            for (const auto& item : value) NoteTargets(item);
    }

    // Candidates for a value whose kind the default does not show (a null reference or an
    // absent value, an element of an empty list).
    const std::vector<json>& Blanks() {
        // Built on first use and kept, as the list depends only on the registry and the library,
        // not on the field. It runs through all component types and assets, so making it anew for
        // each field would be costly.
        if (blanks_.empty()) {
            // Order matters, because the first candidate a field accepts wins. Plain values come
            // first, then the empty record and a record with a "keys" list of one default entry,
            // and references last.
            blanks_ = {1, 1.5, true, "x", json::object(), json{{"keys", json::array({json::object()})}}};
            blanks_.push_back({{"path", "T_GameObject"}});
            // One reference per type that can be made, under the same "T_" plus slug name that the
            // packing test later turns back into a type. The reader makes the target child only
            // when the candidate is actually read.
            for (const ComponentType* t : ComponentRegistry::All())
                if (t->CanCreate()) blanks_.push_back({{"path", "T_" + Slug(t->name())}, {"component", t->name()}});
            // The map is ordered by object address, so which of two suitable assets comes first
            // can differ between runs. The result does not depend on it: the accepted one is
            // written down by path and type.
            for (const auto& [object, ref] : assets_) blanks_.push_back(ref);
        }
        return blanks_;
    }

    // Changes `at`, a value inside the field placed there by `set` (none: the field itself).
    // True with the changed value here in `local` and the field's whole value in `found`.
    bool Mutate(const ComponentField& field, const json& original, const json& at, const Setter& set, json& local, json& found) {
        // A nested value cannot be read alone, so set rebuilds the whole field value around it.
        // For an empty setter the value is the field's value itself.
        auto place = [&](const json& v) { return set ? set(v) : v; };
        // A candidate succeeds or fails as part of the whole field: found receives the entire
        // value as the field wrote it, local only the piece that was offered. The enclosing call
        // needs local to keep that piece while it changes the next one.
        auto offer = [&](const json& v) {
            if (!Try(field, original, place(v), found)) return false;
            local = v;
            return true;
        };
        switch (at.type()) {
        // A boolean has only one value other than the default, so one refusal ends the search
        // here.
        case json::value_t::boolean: return offer(!at.get<bool>());
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            const long long n = at.get<long long>();
            // Up first, then down for a field already at its upper end: from 5 with a limit of 5,
            // 6 may be refused or held at 5, and 4 is then tried. The fixed 1 and 2 serve fields
            // that take only a few small values far from the default.
            return offer(n + 1) || offer(n - 1) || offer(1) || offer(2);
        }
        case json::value_t::number_float: {
            const double d = at.get<double>();
            // Half steps are exact in binary, so small values come back without rounding. From a
            // million on the value is doubled instead, because in a large single-precision number
            // an added 0.5 can vanish: 10000000 plus 0.5 reads back as 10000000, while 20000000
            // differs. The smaller values after it serve fields at their upper end.
            return offer(std::abs(d) < 1e6 ? d + 0.5 : d * 2) || offer(d - 0.5) || offer(0.25);
        }
        // A longer text first, then "x" alone for a field that does not take the default's text
        // with a letter added.
        case json::value_t::string: return offer(at.get<std::string>() + "x") || offer("x");
        case json::value_t::array: {
            // One changed element is enough for a list that has some; the others keep their
            // defaults. The length stays the same, which suits fields that hold a fixed number of
            // entries.
            for (std::size_t i = 0; i < at.size(); ++i) {
                // Setters nest: the innermost value goes into a copy of its element, that into a
                // copy of the list, and that through place into the field. The index is captured
                // by value, the rest by reference, which holds because a setter is used only while
                // the call that made it is still running.
                Setter inner = [&, i](const json& v) {
                    json copy = at;
                    copy[i] = v;
                    return place(copy);
                };
                json element;
                if (Mutate(field, original, at[i], inner, element, found)) {
                    local = at;
                    local[i] = element;
                    return true;
                }
            }
            // Reached for an empty list and for one whose elements take no change. The whole list
            // is replaced by a single entry: for an empty list of numbers the first blank gives
            // [1].
            for (const json& blank : Blanks())
                if (offer(json::array({blank}))) return true;
            return false;
        }
        case json::value_t::object: {
            // Returns false so that a record holding such a reference keeps it and goes on with
            // its other members. A field that is nothing but a set reference ends without a value.
            if (IsReference(at)) return false;  // a set reference: kept
            if (at.contains("outside")) return OfferBlanks(offer);          // a reference outside any document
            // An empty object is taken for a map without entries. The key "k" is tried with each
            // blank before "1", which serves maps whose keys must read as numbers; the value's
            // kind is unknown, hence the blanks.
            if (at.empty()) {
                // A map: one entry.
                for (const json& key : {json("k"), json("1")})
                    for (const json& blank : Blanks())
                        if (offer(json{{key.get<std::string>(), blank}})) return true;
                return false;
            }
            // As many members changed as the field takes, each on top of the ones before.
            json current = at;
            // Unlike a list, a record is not left after its first success, so that one template
            // tries as many members as possible. One accepted member is enough for the record to
            // count as changed.
            bool changed = false;
            for (const auto& [key, value] : at.items()) {
                // The lambda holds current by reference, so each member is tried together with
                // those already accepted. From {"x": 0.0, "y": 0.0}, first {"x": 0.5, "y": 0.0} is
                // offered and then {"x": 0.5, "y": 0.5}. The key is captured through an
                // initialiser because C++17 does not let a lambda capture a structured binding
                // directly.
                Setter inner = [&, key = key](const json& v) {
                    json copy = current;
                    copy[key] = v;
                    return place(copy);
                };
                // Separate results for each member: a refused attempt still overwrites whole, and
                // writing it straight into found would lose the last value the field accepted.
                json member, whole;
                if (Mutate(field, original, value, inner, member, whole)) {
                    current[key] = member;
                    found = whole;
                    changed = true;
                }
            }
            local = current;
            return changed;
        }
        default:
            // Mainly null, the written form of an empty reference or an absent record. An empty
            // setter means the null is the whole field, and only then may the value a blank
            // produces be changed further.
            return OfferBlanks(offer, !set, found, local, field, original);
        }
    }

    // {"path": ...} or {"asset": "<name>", ...}, as references are written here (a record may
    // have a member named "asset").
    static bool IsReference(const json& value) {
        // The string test is what tells a reference from a record with a member of the same name:
        // a record whose "asset" is null is still walked member by member.
        return value.is_object() && ((value.contains("path") && value["path"].is_string()) ||
                                     (value.contains("asset") && value["asset"].is_string()));
    }

    // The form for places where the accepted blank is final. The caller's offer has already stored
    // both results, so only success is reported.
    template <class Offer>
    bool OfferBlanks(Offer& offer) {
        for (const json& blank : Blanks())
            if (offer(blank)) return true;
        return false;
    }
    // The form for a null value. After a blank is accepted, found holds what the field wrote for
    // it: an absent record offered {} may come back with all its members at their defaults, and
    // those can now be changed in turn.
    template <class Offer>
    bool OfferBlanks(Offer& offer, bool atField, json& found, json& local, const ComponentField& field, const json& original) {
        for (const json& blank : Blanks()) {
            if (!offer(blank)) continue;
            // A record or value made from a blank at the field itself is worth changing further.
            json deeperLocal, deeper;
            // The inner search passes an empty setter, which stands for the field itself, so it is
            // only right when the null was the whole field. References are left alone, as the
            // target found is already the value wanted. The deeper results are kept apart because
            // found is being walked at the same time and must survive when nothing deeper is
            // taken.
            if (atField && found.is_structured() && !IsReference(found) &&
                Mutate(field, original, found, {}, deeperLocal, deeper)) {
                local = deeperLocal;
                found = deeper;
            }
            return true;
        }
        return false;
    }

    const ComponentType& type_;
    const std::map<const Object*, json>& assets_;
    const std::map<std::string, Object*>& assetByKey_;
    GameObject* root_ = nullptr;
    GameObject* pristineRoot_ = nullptr;
    Component* component_ = nullptr;
    // Never written to after Stage. It is the source from which Try restores each field, so a
    // change to it would spoil all later comparisons with the default.
    Component* pristine_ = nullptr;
    SerializeContext reader_;
    std::vector<json> blanks_;
    std::set<std::string> targets_;
};

// What remains of a type after its finder is gone. It holds JSON, names and a pointer to the
// registered type, but no pointers to stage objects or library assets, so it stays valid when the
// probe bundles are unloaded.
struct Plan {
    const ComponentType* type;
    std::string file;
    json fields;                   // field -> the value set
    std::set<std::string> targets; // children the references need
    // Fields for which Find returned null. They are left out of the template and judged at the end
    // of the packing test, where only an empty reference or an empty list is excused.
    std::vector<std::string> unset;
};

class ContentFields : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        // As the client starts: the data types and render modules start-up registers.
        Application::SetIsPlaying(true);
        // Must come before Library::Fill and before any component is staged, because both go
        // through registries that these hooks help to fill.
        HostStartup::RunRenderLoadHooks();
    }
    // Also clears up after a test that stopped at an ASSERT before its own Unload. Bundles go
    // first and their files on disk after them.
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        Debug::SetConsoleEnabled(true);
        fs::remove_all(dir_);
    }
    // The process id keeps two test programs running at the same time out of each other's folder.
    // Within one program the tests use different subfolders, since Pack wipes the one it is given.
    fs::path dir_ = fs::temp_directory_path() / ("content-fields-" + std::to_string(::getpid()));
};

// Works in three passes: the library is packed alone to get real assets to refer to, each
// component type is searched for field values, and one template per type is packed with the
// library and read back. Values are compared in written form, first on the loaded template and
// then on its copy, so a failure tells which step lost them.
TEST_F(ContentFields, EveryRegisteredFieldSurvivesPackingLoadingAndInstantiate) {
    FrameStepper frames;
    Library library;
    library.Fill();
    json libraryBundle = json::object();
    libraryBundle["lib/all"] = library.Paths();

    // First the library alone: the candidates for reference fields.
    Packed probe{dir_ / "probe"};
    std::string error;
    ASSERT_TRUE(probe.Pack(library.files, libraryBundle, error)) << error;
    // Two views of the same library: from object to written reference for Writer, and from
    // "path|type" to object for the finder's reader. Both must always be filled from the same set
    // of loaded bundles.
    std::map<const Object*, json> assets;
    std::map<std::string, Object*> assetByKey;
    // Called once for each packing. Clearing first matters the second time, when the entries point
    // at objects of the unloaded probe. The lambda returns nothing because ASSERT_NE can only be
    // used in a function that returns void.
    auto loadLibrary = [&](Packed& packed) {
        assets.clear();
        assetByKey.clear();
        for (const auto& [path, type] : library.assets) {
            Object* object = packed.bundles["lib/all"]->LoadAsset(path, type);
            ASSERT_NE(object, nullptr) << path << " as " << type;
            assets[object] = {{"asset", path}, {"type", type}};
            assetByKey[path + "|" + type] = object;
        }
    };
    loadLibrary(probe);

    std::vector<Plan> plans;
    std::vector<std::string> skipped;
    for (const ComponentType* type : ComponentRegistry::All()) {
        // A type that cannot be made on its own has no template to test, and one without fields
        // has nothing to lose. Neither counts as skipped.
        if (!type->CanCreate() || type->FieldChain().empty()) continue;
        // A fresh stage for each type, destroyed at the end of the turn, so targets made for one
        // type do not show up for the next.
        ValueFinder finder(*type, assets, assetByKey);
        if (!finder.Stage()) {
            skipped.push_back(type->name());
            continue;
        }
        Plan plan{type, "Assets/Templates/" + Slug(type->name()) + ".prefab", json::object(), {}, {}};
        for (const ComponentField* field : type->FieldChain()) {
            // A JSON null is the finder's sign for no value, and so cannot be mistaken for a
            // result: an accepted value differs from the default.
            json value = finder.Find(*field);
            if (value.is_null()) plan.unset.push_back(field->name);
            else plan.fields[field->name] = value;
        }
        // Taken only after all fields have been searched, as each Find may add names. The set is
        // copied because the finder dies with this turn of the loop.
        plan.targets = finder.targets();
        plans.push_back(std::move(plan));
    }
    // The second packing carries the library again under the same bundle name, so the probe's is
    // put away first. From here until the library is loaded again, the two maps must not be read.
    probe.Unload();
    // Guards against an empty pass: with the component libraries not linked in, the registry would
    // be nearly empty and the loops below would succeed without testing anything.
    ASSERT_GT(plans.size(), 100u) << "every component library is linked into this program";

    // Every template: the component with its values, and the targets its references name.
    std::map<std::string, std::string> files = library.files;
    json templates = json::array();
    for (const Plan& plan : plans) {
        // Values go in exactly as the finder's field wrote them. Their paths are relative to the
        // root, so the targets they name must be direct children of it, as they were on the stage.
        json root{{"name", "Root"}, {"components", json::array({{{"type", plan.type->name()}, {"fields", plan.fields}}})}};
        json children = json::array();
        for (const std::string& target : plan.targets) {
            // The target's name is all that is kept of its type, so the type is found again by
            // comparing slugs over the registry. "T_GameObject" stands for a plain object, and a
            // transform is on each object already; neither gets a component entry.
            json child{{"name", target}};
            if (target != "T_GameObject")
                for (const ComponentType* t : ComponentRegistry::All())
                    if ("T_" + Slug(t->name()) == target && t->name() != "Transform")
                        child["components"] = json::array({{{"type", t->name()}}});
            children.push_back(child);
        }
        if (!children.empty()) root["children"] = children;
        files[plan.file] = root.dump(1);
        templates.push_back(plan.file);
    }
    // The templates go into a bundle of their own, apart from the library, so each asset reference
    // in them has to be resolved across two bundles.
    json bundles = libraryBundle;
    bundles["templates/all"] = templates;
    Packed packed{dir_ / "final"};
    ASSERT_TRUE(packed.Pack(files, bundles, error)) << error;
    // The maps now name the assets of this packing. A template that had been given some other
    // object than the library's own would write it as "outside" and fail the comparison.
    loadLibrary(packed);

    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);  // copies stay asleep: what is compared is what Instantiate copied
    for (const Plan& plan : plans) {
        SCOPED_TRACE(plan.type->name());
        std::string lower = plan.file;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // The template is asked for by its lower-case path, like the library's assets.
        auto* loaded = packed.bundles["templates/all"]->LoadAsset<GameObject>(lower);
        ASSERT_NE(loaded, nullptr);
        Component* component = loaded->GetComponent(*plan.type);
        ASSERT_NE(component, nullptr);
        auto* copy = Object::Instantiate(loaded, holder->transform());
        ASSERT_NE(copy, nullptr);
        Component* copied = copy->GetComponent(*plan.type);
        ASSERT_NE(copied, nullptr);
        // Each writer measures paths from its own tree. A reference to the child "T_Image" is
        // written alike in the template and in the copy, but only if the copy points to its own
        // child; one still pointing into the template lies outside the copy's tree and is written
        // by id.
        const SerializeContext fromTemplate = Writer(loaded->transform(), assets);
        const SerializeContext fromCopy = Writer(copy->transform(), assets);
        for (const ComponentField* field : plan.type->FieldChain()) {
            // Fields without a value are passed over here without a failure; the last loop of the
            // test deals with them.
            if (!plan.fields.contains(field->name)) continue;
            const json& expected = plan.fields[field->name];
            // Exact comparison works even for floating-point members, because expected already
            // went through the field once: any rounding or clamping it does took place before the
            // value was packed.
            EXPECT_EQ(field->write(*component, fromTemplate), expected) << field->name << " as loaded";
            EXPECT_EQ(field->write(*copied, fromCopy), expected) << field->name << " in the copy";
        }
        Object::DestroyImmediate(copy);
    }
    Object::DestroyImmediate(holder);

    // Fields left at their default: references to kinds of asset no bundle carries.
    for (const Plan& plan : plans)
        for (const std::string& name : plan.unset) {
            const ComponentField* field = nullptr;
            for (const ComponentField* f : plan.type->FieldChain())
                if (f->name == name) field = f;
            // The finder is used here only for its stage, to get a new component with the field at
            // its default. No search is made again.
            ValueFinder finder(*plan.type, assets, assetByKey);
            ASSERT_TRUE(finder.Stage());
            const json original = field->write(*finder.component(), Writer(nullptr, assets));
            // Null or an empty list means the library holds nothing the field can refer to. Any
            // other default, say a number 0 left in unset, means the finder's candidates do not
            // suit the field, and the message prints that default.
            EXPECT_TRUE(original.is_null() || (original.is_array() && original.empty()))
                << plan.type->name() << "." << name << " could not be given any other value than " << original.dump();
        }
    EXPECT_TRUE(skipped.empty()) << ::testing::PrintToString(skipped);
    packed.Unload();
}

} // namespace

namespace {

// The serialised fields of every component, data asset and record inside them that the
// system's description names, under its names, type by type. A member of a record held by a
// field is "field.member", one of a list of records "field[].member". A field named here that
// no registration carries would be dropped from every template, scene and data asset setting it.
struct Named {
    // Looked up in the registry letter for letter, prefix included: "Takrel.UIFollowTarget" and
    // "UIFollowTarget" are two entries for two types.
    const char* type;
    // Paths in the form ReachesMember reads. A bare name is only looked up among the registered
    // fields; one with a dot or brackets is also followed into the value a live object writes.
    std::vector<const char*> fields;
};
// Names are compared exactly, so unusual spellings such as "beHurtEffecct" or "materal" must stay
// as they are here and in the registration: content that uses them would otherwise no longer be
// read. The order of the entries plays no part.
const Named kComponentFields[] = {
    {"AbstractSceneGrid", {"row", "column", "cellSize", "baseHeight", "groundMask", "editing"}},
    {"Accordion", {"transitionType", "transitionDuration"}},
    {"AccordionElement", {"content"}},
    {"ActorAttachEffect", {"effectAsset", "attachTransform", "scale", "playOnAwake", "position", "spare"}},
    {"ActorAttachment", {"prof", "attachPoints", "testWeapon", "testWeapon2", "testMount", "testWing"}},
    {"ActorBlinker", {"fadeIn", "fadeHold", "fadeOut"}},
    {"ActorController", {"projectiles", "hurts", "areaCollider", "beHurtEffecct", "beHurtPosition", "beHurtAttach",
        "projectiles[].Action", "projectiles[].HurtPosition", "projectiles[].Projectile", "projectiles[].FromPosition",
        "hurts[].Action", "hurts[].HurtEffect", "hurts[].HurtPosition", "hurts[].HurtRotation", "hurts[].HitCount",
        "hurts[].HitInterval", "hurts[].HitEffect", "hurts[].HitPosition", "hurts[].HitRotation"}},
    {"ActorFadeout", {"renderList", "renderList[].renderer", "renderList[].materal"}},
    {"ActorRender", {"renderList", "renderList[].renderer", "renderList[].highMaterial", "renderList[].uiMaterial",
        "renderList[].cjMaterial", "renderList[].needCjMaterial", "renderList[].notCastShadow"}},
    {"ActorTimelineEvent", {"eventTimes", "eventTimes[].EventName", "eventTimes[].NormalizedTime"}},
    {"ActorTriggers", {"effects", "halts", "sounds", "cameraShakes", "cameraFOVs", "sceneFades", "footsteps",
        "effects[].eventName", "effects[].delay", "effects[].soundIsSpPlay", "effects[].effectAsset", "effects[].playAtTarget",
        "effects[].referenceNode", "effects[].isAttach", "effects[].isRotation", "effects[].stopEvent",
        "effects[].isInEffectLayer", "sounds[].audioAsset", "footsteps[].footNode", "footsteps[].footprint",
        "footsteps[].footsetpDust", "footsteps[].audioAsset", "halts[].haltTime", "halts[].slowDown", "sceneFades[].color",
        "sceneFades[].fadeIn", "sceneFades[].hold", "sceneFades[].fadeOut", "cameraShakes[].duration",
        "cameraShakes[].intensity", "cameraShakes[].damper", "cameraFOVs[].filedOfView", "cameraFOVs[].duration"}},
    {"AnimatorParameterGroup", {"animator", "activeOnInitialize", "parameters", "parameters[].Name", "parameters[].ID",
        "parameters[].ParameterType", "parameters[].BooleanValue", "parameters[].IntegerValue", "parameters[].FloatValue"}},
    {"AnimatorSynchronizer", {"source", "booleanParams", "integerParams", "floatParams"}},
    {"AnimEffectDebuger", {"AnimName", "AnimTime"}},
    {"AreaAtmosphere", {"verticalFog", "vfogColor", "vfogDensity", "vfogStartHeight", "vfogEndHeight", "transmitTime"}},
    {"AttachObject", {"physiqueConfig", "physiqueConfig[].Prof", "physiqueConfig[].Position", "physiqueConfig[].Rotation",
        "physiqueConfig[].Scale"}},
    {"AttachSkin", {"rootBone", "attachPrefab", "headBone", "isCG", "attachRootBone"}},
    {"AttachTransform", {"target", "offset", "rotation"}},
    {"BackgroundDome", {"SkyDome", "Shader", "texture", "MainTexST", "DrawLayer", "preTexture"}},
    {"BatchRenderer", {"templateMaterial", "mainTexture"}},
    {"ButtonActivator", {"objects"}},
    {"ButtonClickScale", {"ClickUpScale", "ClickDownScale"}},
    {"ButtonTransition", {"gryascale", "normalGray", "highlightedGray", "pressedGray", "disabledGray"}},
    {"CameraCullingDistance", {"cullDistances"}},
    {"CameraCullObj", {"cullDistance", "onlyCullDistance"}},
    {"CameraEnvLighting", {"reflectionMode", "ambientMode", "ambientIntensity", "ambientLight", "ambientSkyColor",
        "ambientEquatorColor", "ambientGroundColor", "customReflection", "reflectionIntensity", "fog"}},
    {"CameraFollow", {"fieldOfView", "target", "isLookEditScene", "isFreeCtrlCamera", "TargetOffset", "SmoothOffsetSpeed",
        "AllowRotation", "IsChangeAngle", "AllowXRotation", "AllowYRotation", "OriginAngle", "baseAngle", "MaxAngleY",
        "RotationSensitivity", "MinPitchAngle", "MaxPitchAngle", "MinYawAngle", "MaxYawAngle", "RotationSmoothing",
        "AutoSmoothing", "AllowZoom", "Distance", "MaxDistance", "BaseMaxDistance", "MinDistance", "SlowDistance", "SlowSpeed",
        "ZoomSmoothing", "IsObstacleCheckOpen", "IsUseMutiRaycast", "IsUltraWideAngle", "LerpLevel", "ObstacleFixOffset",
        "raycastDistance", "raycastRadios", "audioListener", "autoRotationCD", "autoRotationSpeedX", "autoRotationSpeedY",
        "bestRotationX", "checkTimeStamp"}},
    {"CameraFollow2", {"target", "fieldOfView", "TargetOffset", "SmoothOffsetSpeed", "AllowRotation", "AllowXRotation",
        "AllowYRotation", "OriginAngle", "RotationSensitivity", "MinPitchAngle", "MaxPitchAngle", "MinYawAngle", "MaxYawAngle",
        "RotationSmoothing", "AutoSmoothing", "AllowZoom", "Distance", "MaxDistance", "MinDistance", "ZoomSmoothing",
        "audioListener"}},
    {"CGCameraFog", {"color", "mode", "start", "end"}},
    {"CGController", {"skinBtn", "roleEffectNodeNamePath", "roleEffcts"}},
    {"CGImageDissolve", {"dissloveOutlineStep", "dissloveOutlineColor", "dissolveAmount", "dissloveSoft", "uvDissolveSpeed",
        "mainColor"}},
    {"CGNext", {"current", "next"}},
    {"CGSoundController", {"audioMultiSource", "audioIndex", "audioMultiSource[].audioClips", "audioMultiSource[].audioSource"}},
    {"CircleImage", {"segmentCount", "fillPercent"}},
    {"CircleLayoutGroup", {"mode", "radius", "initAngle", "keepRadLen", "keepRadLenVal", "sectorAngle", "sectorAlignCenter",
        "sectorClockwise"}},
    {"CircleRawImage", {"segmentCount", "fillPercent"}},
    {"Clickable", {"owner"}},
    {"ClickSound", {"audioAsset"}},
    {"Cloud", {"SkyDome", "CloudShader", "CloudTexture", "CloudTextureTiling", "AlphaSaturation", "RotateSpeed", "SkyColor",
        "EnableLightColor", "LightColor", "LightStep", "LightStrength", "LightTransform"}},
    {"CurveMove", {"elasticX", "elasticY", "elasticZ", "scale"}},
    {"DecalTexture", {"mainTexture", "autoToGronud"}},
    {"DelayAnimator", {"delayTime", "animator"}},
    {"DrawColorBoxColider", {"Color"}},
    {"DropdownEx", {"activeGameObject", "inactiveGameObject"}},
    {"DynamicBoneCollider", {"m_Center", "m_Radius", "m_Height", "m_Direction", "m_Bound"}},
    {"EffectControl", {"delay", "duration", "looping", "noScalable", "fadeout"}},
    {"EmojiText", {"_workingRowWidth", "_minRowWidth", "_lineMode", "_lineScale", "_lineOffset", "_iconScale", "_bigIconScale",
        "_buttonScale", "_padding", "_autoPadding", "_autoPaddingLineSpacing", "_lineSpacingOffset", "_longIconScale",
        "_enableGray"}},
    {"EmojiTextShadow", {"m_EffectColor", "m_EffectDistance", "m_UseGraphicAlpha"}},
    {"ExpressionChange", {"expressions"}},
    {"Fazhen", {"originalSize", "animator", "animatorBaseSpeed", "initSpeed"}},
    {"FeatureObj", {"mat"}},
    {"FixButtonComponent", {"image", "prefab", "rect"}},
    {"FlowLayoutGroup", {"spacing", "rowAlignment", "workingRowWidth", "minRowWidth", "rowPadding"}},
    {"FlowLayoutGroup2", {"spacing", "rowAlignment", "workingRowWidth", "minRowWidth", "rowPadding"}},
    {"FollowConstraint", {"target", "offset", "rotation"}},
    {"FollowTarget", {"speedCurve", "speed", "jumpCurve", "jumpHeight"}},
    {"GameObjectAttach", {"isCloseBloom", "asset"}},
    {"GeometryOutlineCom", {"enableBorder", "enableSilhouette", "enableCrease", "outlineColor", "outlineWidth",
        "outlineWidthVC", "normalBias", "zOffset", "zTest", "bakedDegradedRectangles", "bakedDegradedRectangles[].vertex1",
        "bakedDegradedRectangles[].vertex2", "bakedDegradedRectangles[].triangle1Vertex3",
        "bakedDegradedRectangles[].triangle2Vertex3"}},
    {"GrabCom", {"isUICamera", "colorRtForamt"}},
    {"GridView", {"scrollDirection", "fillDirection", "spacing", "cellSize", "arrangeCount", "snapping", "snapSpeed"}},
    {"GuideMask", {"ChangeSpeed", "Acceleration", "waitTime", "uiRect", "cam", "rootRect", "maskMaterial"}},
    {"HightFogCom", {"material"}},
    {"HightFogController", {"height", "fogRate"}},
    {"HightFogStartup", {"material1", "material2"}},
    {"HUDGraphic", {"m_Color"}},
    {"HUDImage", {"m_Color", "m_Sprite", "m_Type", "m_PreserveAspect", "m_FillCenter", "m_FillMethod", "m_FillAmount",
        "m_FillClockwise", "m_FillOrigin", "m_UseSpriteMesh"}},
    {"HUDText", {"m_Color", "m_FontData", "m_Text"}},
    {"LensFareCom", {"lightData", "lightData.asset", "lightData.color", "lightData.Brightness", "lightData.directional",
        "lightData.ignoreLayers"}},
    {"LinearView", {"scrollDirection", "spacing", "snapping"}},
    {"ListViewPageScroll", {"pageToggles", "pageCellNumber", "touchDelta", "touchSpeed", "duration", "needCalcPage"}},
    {"ListViewPageScroll2", {"pageToggles", "pageCellNumber", "touchDelta", "touchSpeed", "withoutToggle"}},
    {"ListViewSimpleDelegate", {"cellPrefab"}},
    {"LoadRawImage", {"BundleName", "AssetName", "AutoFitNativeSize", "AutoUpdateAspectRatio"}},
    {"LoadRawImageURL", {"url", "autoFitNativeSize", "autoUpdateAspectRatio", "autoDisable"}},
    {"LockRotation", {"parentTransform", "offY"}},
    {"LookAtConstraint", {"target"}},
    {"LookTarget", {"target"}},
    {"LoopScene", {"mSpeed", "s1", "s2", "s3", "offset1", "offset2", "offset3", "width", "height", "ground_size", "camera"}},
    {"MaterialSwitcher", {"renderer", "materials", "materials[].name", "materials[].materials"}},
    {"MeshSprite", {"m_sprite"}},
    {"MinimapCamera", {"mapTexture", "mapTextureWidth", "mapTextureHeight", "snapEulerAnglesY"}},
    {"MipmapControl", {"mipMapBias", "textures"}},
    {"Mirror", {"m_DisablePixelLights", "m_TextureSize", "m_ClipPlaneOffset", "m_IsFlatMirror", "m_ReflectLayers"}},
    {"Mirror2", {"m_DisablePixelLights", "m_TextureSize", "m_ClipPlaneOffset", "m_ReflectLayers", "m_Water"}},
    {"NodePrefabList", {"nodeList", "nodeList[].prefab"}},
    {"OcclusionObject", {"items"}},
    {"PageView", {"pageDirection", "pageSize", "spacing", "pageScale", "scaleRange", "snapping", "snapSpeed"}},
    {"PageViewSimpleDelegate", {"cellPrefab", "highSensitivity"}},
    {"PassEvent", {"passing"}},
    {"PassPointerClickEvent", {"passing"}},
    {"PassPointerDownEvent", {"passing"}},
    {"PassPointerUpEvent", {"passing"}},
    {"PressActivator", {"topIndex"}},
    {"ProjectileMulitiply", {"projectileObjects", "projectileObjects[].effectPrefab", "projectileObjects[].delay",
        "projectileObjects[].speedBase", "projectileObjects[].speedCurve", "projectileObjects[].speedMultiplier",
        "projectileObjects[].moveXCurve", "projectileObjects[].moveXMultiplier", "projectileObjects[].moveYCurve",
        "projectileObjects[].moveYMultiplier", "projectileObjects[].targetOffset", "projectileObjects[].hitEffect"}},
    {"ProjectileSingle", {"speed", "acceleration", "moveXCurve", "moveXMultiplier", "moveYCurve", "moveYMultiplier",
        "hitEffect", "hitEffectWithRotation"}},
    {"ProjectorCom", {"fps", "frames", "waterLevel"}},
    {"ProjectorStartup", {"fps", "frames", "waterLevel"}},
    {"QualityControlActive", {"controls", "isBestFlagByArt", "controls[].Target", "controls[].EnabledLevels"}},
    {"QzAtmoSphericCS", {"lutUpdateMode", "integrateCPDensityLUTSize", "computerShader", "qzAtmoSphericProfile"}},
    {"QzBubbleBehaviour", {"averageUpdrift", "waterLevel", "smallBubble"}},
    {"QzCelestialObject", {"ShaftMultiplier", "HorizonMultiplier", "IsSun", "LightPower", "LightMultiplier"}},
    {"QzCloudCS", {"cpuBaseNoise", "noiseCompute", "testMat"}},
    {"QzCloudObj", {"mat", "targetSizes", "performance", "_detailNoiseTexture", "matRender"}},
    {"QzDayAndNight", {"sky", "skyDegree", "initialHour", "hours", "degreesPerHour", "lightMapAniCurve", "skyBox",
        "skyAniCurve", "gradient"}},
    {"QzDayAndNightTimeEx", {"sunLight", "atmoSphericSkyBoxMat", "cloudMaterial", "starsMaterial", "moonObj",
        "qzDayNightTimeExProfile"}},
    {"QzMoon", {"MoonAngle", "m_CreatedMoon", "m_MoonPhaseMaterial", "MoonPhaseColor"}},
    {"QzPruSkyBox", {"_newMaterial", "SkyDome"}},
    {"QzSmallBubbleBehaviour", {"averageUpdrift", "waterLevel"}},
    {"QzSunObject", {"ShaftMultiplier", "HorizonMultiplier", "IsSun", "LightPower", "LightMultiplier", "RotateYDegrees",
        "material", "dayNightProfile", "Auto", "light", "hour", "TintColor", "TintIntensity", "sunOffetControl"}},
    {"QzVolumLightObject", {"materialFog", "materialBlur", "fogProfile", "vLLevel", "FogDirectionalLightScatterIntensity",
        "FogColor", "FogStartDepth", "FogEndDepth"}},
    {"RadarChartLine", {"verticesCount", "maxVolume", "lineWidth", "drawMajorGrid", "majorGridInterval"}},
    {"RadarChartPolygon", {"verticesCount", "maxVolume", "volumes"}},
    {"RadialLayoutGroup", {"distance", "minAngle", "maxAngle", "startAngle"}},
    {"ReflectionCom", {"clipPlaneOffset", "isUIReflection"}},
    {"ResolutionImageAdapter", {"rawimage", "is_limit_scale"}},
    {"RichTextGroup", {"textPrefab"}},
    {"RichTextGroup2", {"textPrefab"}},
    {"RotateThis", {"rotationSpeedX", "rotationSpeedY", "rotationSpeedZ"}},
    {"RuntimeSceneDriver", {"actorAsset", "minFlyOffset", "maxFlyHeight", "moveSpeed"}},
    {"SceneAdditive", {"sceneAsset"}},
    {"SceneDetails", {"detailScene"}},
    {"SceneDriver", {"actorAsset", "minFlyOffset", "maxFlyHeight", "moveSpeed", "cameraFieldOfView", "cameraAngleX",
        "cameraAngleY", "cameraDistance"}},
    {"SceneLightSwitch", {"warm", "cool", "warm.ambientMode", "warm.ambientIntensity", "warm.ambientLight",
        "warm.ambientSkyColor", "warm.ambientEquatorColor", "warm.ambientGroundColor", "warm.customReflection", "warm.fog",
        "warm.lightGroup", "cool.ambientMode", "cool.lightGroup"}},
    {"SceneOptimize", {"cullDistanceFactor", "sceneName", "isAllowHighPerformance", "forceCulling", "materialList",
        "materialList[].highMaterial", "materialList[].midMaterial", "materialList[].lowMaterial"}},
    {"SelfRotate", {"x", "y", "z"}},
    {"ShadowProjector", {"target", "offset", "shadowCaster", "shadowReceive", "isUIProjector"}},
    {"ShowFPS", {"fpsMeasuringDelta", "text"}},
    {"ShrinkButton", {"normalWidth", "spaceing", "changeTime", "redPoint", "transList", "transList[].gameObj",
        "transList[].move", "transList[].redPoint"}},
    {"SimpleDayNightCycle", {"mode", "cyclesEveryDay", "lifeCycleTime", "sunColorIndexCurve", "sunColors", "sunColorStrength",
        "lightMapWeightCurve", "daySkyBox", "nightSkyBox", "skyBoxCurve", "visibleChangeOverTime",
        "visibleChangeOverTimeCurve", "dayFogColor", "nightFogColor", "dayHightFog", "nightHightFog", "fogColorWeightCurve",
        "grassDataArray", "grassColorWeightCurve", "grassDataArray[].grass", "grassDataArray[].dayGrassColor1",
        "grassDataArray[].dayGrassColor2", "grassDataArray[].nightGrassColor1", "grassDataArray[].nightGrassColor2"}},
    {"SimpleDayNightLightMap", {"lightMap", "scale", "offset", "lodLevel", "lightMapLodInfoList",
        "lightMapLodInfoList[].lodLevel", "lightMapLodInfoList[].lightMap", "lightMapLodInfoList[].lightmapScaleOffset"}},
    {"SimpleDayNightMaterial", {"nightMaterial"}},
    {"SimpleShadow", {"shadowMaterial", "shadowSize", "groundMask", "offset", "scaleDistance", "staticEnvironment",
        "checkRealtimeShadow", "relativeRenderer"}},
    {"Sky", {"SkyboxShader", "SkyGradient", "TextureSize", "SpaceTex", "SunColor", "SunOffset", "MoonTex", "MoonRotX",
        "MoonRotY", "MoonSize", "MoonAlpha", "SpaceRotX", "SpaceRotY", "SpaceRotZ", "SpaceAlpha", "Stretch", "Exposure"}},
    {"SortingOrderOverrider", {"sortingOrder"}},
    {"SRPActor", {"assetMask", "cullingFlag", "maxDistance"}},
    {"SRPCluster", {"clusterData"}},
    {"SRPEffect", {"assetMask", "cullingFlag", "cullingNear", "screenSizeCulling", "cullingRendererList",
        "cullingRendererList[].renderer", "cullingRendererList[].size"}},
    {"SRPScene", {"assetMask", "instancingObjectsBake", "instances", "instances[].mesh", "instances[].material",
        "instances[].oddNegativeScaling", "instances[].matrices", "instances[].lightmapIndex",
        "instances[].lightmapScaleOffsets"}},
    {"SRPSceneLOD", {"lodCullingRoot", "lodData", "useEvalute"}},
    {"SRPTerrain", {"terrainData"}},
    {"Swaychain", {"CurRole", "rootNamesRole0", "rootNamesRoleOther", "creationRootNamesRole0", "creationRootNamesRoleOther",
        "m_BoneRoots", "m_UpdateRate", "m_Damping", "m_Elasticity", "m_Stiffness", "m_Inert", "m_Radius", "dampingCurve",
        "elasticityCurve", "stiffnessCurve", "inertCurve", "radiusCurve", "Gravity", "Force", "m_EndLength", "m_EndOffset",
        "Colliders", "Exclusions", "m_FreezeAxis", "isChuangJue", "distanceCulling", "distanceReference", "cullDistance"}},
    {"Takrel.UIFollowTarget", {"target", "gameCamera", "canvas"}},
    {"TakrelRenderer", {"materials", "renderQueue"}},
    {"TangentSpaceVisualizer", {"offset", "scale", "showTangent", "showBinormal"}},
    {"TerrainLayerObjectProxy", {"orignalLayerPath"}},
    {"TextI18N", {"context", "text", "pluralText", "font"}},
    {"TextInputLimitChar", {"maxCharacters"}},
    {"TextSpacing", {"_textSpacing"}},
    {"ToggleActivator", {"actives", "deactives", "activesOnly", "deactivesOnly", "transitionMode", "transitionTime"}},
    {"ToggleAnimator", {"animator", "stateName"}},
    {"ToggleColor", {"graphic", "toggledColor", "transitTime", "autoHide"}},
    {"ToggleInteractable", {"actives", "deactives"}},
    {"ToggleSprite", {"image", "toggledSprite"}},
    {"ToonMaskCom", {"cullingMask"}},
    {"TrailRendererController", {"trails", "trails[].trail"}},
    {"Translatable", {"context", "text", "pluralText"}},
    {"UI3DDisplay", {"displayImage", "displayCamera", "displayLayer", "dragSpeed", "displayRotation", "displayScale",
        "fitScaleRoot", "autoFixed", "standScale", "scalePow"}},
    {"UI3DModel", {"virtualLightDir"}},
    {"UIAttachName", {"target", "parent"}},
    {"UIBlur", {"blur"}},
    {"UIBrush", {"brushShader", "DefaultTex", "brushTex", "brushScale"}},
    {"UICurvedText", {"strength", "curveMode", "curve", "frequency", "phase"}},
    {"UICylinderText", {"radius"}},
    {"UIDepthEffect", {"useGraphicAlpha", "effectColor", "directionAndDepth", "depthPerspectiveStrength",
        "onlyInitialCharactersGenerateDepth"}},
    {"UIDrag", {"isCanDrag", "isCanDrop"}},
    {"UIDynamicImage", {"dynamicAtlasName", "needNativeSize"}},
    {"UIDynamicRawImage", {"dynamicAtlasName"}},
    {"UIEffect", {"IsIgnoreTimeScale", "isOffZTest", "orderOffset", "isCloseBloom", "isIgnoreCulling", "useScreenSpaceClip"}},
    {"UIEffectStencil", {"stencil", "stencilComp", "stencilOp", "readMask", "writeMask"}},
    {"UIEventBind", {"eventTable"}},
    {"UIEventBindClick", {"eventTable", "eventName"}},
    {"UIEventBindDropdown", {"eventTable", "valueChangedEventName"}},
    {"UIEventBindInputField", {"eventTable", "valueChangedEventName", "endEditEventName"}},
    {"UIEventBindInputFieldKey", {"eventTable", "keyEvents", "keyEvents[].eventName", "keyEvents[].keyCode"}},
    {"UIEventBindPressDown", {"eventTable", "eventName"}},
    {"UIEventBindPressUp", {"eventTable", "eventName"}},
    {"UIEventBindSlider", {"eventTable", "eventName"}},
    {"UIEventBindToggle", {"eventTable", "eventName"}},
    {"UIEventBindTouch", {"eventTable", "downEventName", "upEventName"}},
    {"UIEventTable", {"events"}},
    {"UIFollowDistance", {"targetTransform", "minDistance", "maxDistance", "animationCurve", "fadeTime"}},
    {"UIFollowTarget", {"Target", "Canvas", "OffsetPos"}},
    {"UIGradient", {"useGraphicAlpha", "gradientMode", "gradientDirection", "colorMode", "vertex1", "vertex2"}},
    {"UIGrayscale", {"grayscale"}},
    {"UIGrey", {"isGrey"}},
    {"UIImageMirror", {"mirrorMode"}},
    {"UIInnerBevel", {"highlightColor", "highlightColorMode", "shadowColor", "shadowColorMode", "bevelDirectionAndDepth"}},
    {"UIJoystick", {"radius", "visibleRoot", "thumb", "bg", "mode", "eventInterval", "rotateBG", "isAutoFade", "dynamicRange"}},
    {"UILetterSpacing", {"spacing"}},
    {"UIMouseClick", {"effects", "effectObject"}},
    {"UINameTable", {"binds"}},
    {"UIOuterBevel", {"useGraphicAlpha", "highlightColor", "shadowColor", "bevelDirectionAndDepth"}},
    {"UIOverlayTexture", {"overlayTexture", "colorMode", "textureMode", "speed"}},
    {"UIOverrideOrder", {"isSupportClip", "isSupportMutiClip", "needRemoveByDisable"}},
    {"UIPrefabLoaderAsync", {"prefab"}},
    {"UIPrefabLoaderSync", {"prefab"}},
    {"UIPrefabPanel", {"panel"}},
    {"UISkew", {"skewMode", "lowerLeftOffset", "lowerRightOffset", "upperLeftOffset", "upperRightOffset"}},
    {"UITextExpand", {"fitWidth", "skips"}},
    {"UIToggleSprite", {"toggledSprite"}},
    {"UIVariableBind", {"variableTable", "binded"}},
    {"UIVariableBindActive", {"variableTable", "binded", "booleanLogic", "variables", "transitionMode", "transitionTime"}},
    {"UIVariableBindAttach", {"variableTable", "binded", "assetBind"}},
    {"UIVariableBindBool", {"variableTable", "binded", "booleanLogic", "variables", "variables[].variableName",
        "variables[].compareMode", "variables[].referenceInt", "variables[].referenceFloat", "variables[].reverse"}},
    {"UIVariableBindColor", {"variableTable", "binded", "booleanLogic", "variables", "enabledColor", "disabledColor"}},
    {"UIVariableBindDrapdown", {"variableTable", "binded", "valueBind"}},
    {"UIVariableBindGray", {"variableTable", "binded", "booleanLogic", "variables", "enabledGray", "disabledGray"}},
    {"UIVariableBindImage", {"variableTable", "binded", "spriteBind", "fillAmountBind", "autoFitNativeSize", "autoDisable"}},
    {"UIVariableBindImageBool", {"variableTable", "binded", "booleanLogic", "variables", "on", "off"}},
    {"UIVariableBindInteractable", {"variableTable", "binded", "booleanLogic", "variables"}},
    {"UIVariableBindRawImage", {"variableTable", "binded", "textureBind", "autoFitNativeSize", "isSync", "isRealtimeUnload"}},
    {"UIVariableBindRawImageURL", {"variableTable", "binded", "urlBind"}},
    {"UIVariableBindSlider", {"variableTable", "binded", "valueBind", "tweenSpeed", "tweenType"}},
    {"UIVariableBindText", {"variableTable", "binded", "paramBinds", "format"}},
    {"UIVariableBindToggle", {"variableTable", "binded", "booleanLogic", "variables"}},
    {"UIVariableTable", {"variables", "variables[].name", "variables[].type", "variables[].booleanValue",
        "variables[].integerValue", "variables[].floatValue", "variables[].stringValue", "variables[].assetValue"}},
    {"UnderWaterCom", {"material"}},
    {"UnderWaterStartup", {"material", "maximumBubbleCount", "spawnBubbles", "bubble", "waterLevel"}},
    {"UVAnimation", {"material", "tiles", "frameControl", "frameOverTime", "cycles", "duration"}},
    {"VerticalFog", {"color", "density", "top", "bottom"}},
    {"VideoController", {"videoPlayer", "rawImage"}},
    {"VideoMovie", {"rawImage", "audioSource"}},
    {"VolumeCloudCom", {"settings"}},
    {"VolumeLightStartup", {"sunObject", "volumLightObject"}},
    {"WaterWaveCom", {"shader"}},
};
// The same notation for types in the ScriptableObject registry. A path may pass through several
// lists, as in "detailLayers[].detailObjs[].prefab"; each level that is empty by default costs
// ReachesMember one more round.
const Named kDataFields[] = {
    {"ActorQingGongObject", {"verticalCurve", "horizonCurve", "enableVerticalCurve", "enableHorizonCurve", "time"}},
    {"ClusterData", {"textAsset", "clusterTextureAtlas", "lightmapAtlas", "clusterDataCSList", "clusterBatchList",
        "clusterPerObjectDataCSList", "clusterPerObjectDataVSList"}},
    {"ClusterSetting", {"isDirty", "useCluster", "cullingShader", "useTriangleCulling", "triangleCullingShader", "cullingSize",
        "earlyZ"}},
    {"CullingSetting", {"hiz", "sizeCulling", "useFrustum"}},
    {"DynamicAtlasSettings", {"copyTextureMaterial", "spritePackerBatchDrawCount", "spritePackerPredictRectCountPerTexture",
        "batchNotifySpritePackReceiverCount", "atlasSettings", "atlasSettings[].name", "atlasSettings[].width",
        "atlasSettings[].height", "atlasSettings[].padding", "atlasSettings[].alignSize", "atlasSettings[].spritePackerType",
        "atlasSettings[].isIncrementPackMode", "atlasSettings[].isDeprecated"}},
    {"EmojiTableObject", {"emojiCount", "emojiInfoTabs"}},
    {"FeaturesQuality", {"list", "list[].name", "list[].limitLevel"}},
    {"FeaturesSettings", {"qualityLevel"}},
    {"Footprint", {"material", "uv1", "uv2", "uv3", "uv4", "size", "duration", "fadeout", "groundOffset"}},
    {"I18NCatalog", {"entries", "entries[].Language", "entries[].Asset"}},
    {"I18NFont", {"entries"}},
    {"LensFlareAsset", {"flareSprite", "fadeWithScale", "fadeWithAlpha", "spriteBlocks", "flareTexModel"}},
    {"LodSetting", {"isDirty", "loadSetting", "cpuCullingSetting", "gpuCullingSetting", "analyze", "useGPUDriven"}},
    {"ModulesSetting", {"desc", "assetMaskNames", "boundsCPUCulling", "effect", "actor", "sceneObjBoundsCullingSetting",
        "adaptivePerformance"}},
    {"OptimizeShaderKeywordAsset", {"keywords", "keywords[].mask", "keywords[].key"}},
    {"PipelineOptimizeSetting", {"useRenderBuffAction", "drawSetting", "useEarlyZ", "desc", "sortSettting"}},
    {"QualityConfig", {"levels", "levels[].name", "levels[].renderPipeline", "levels[].anisotropicFiltering",
        "levels[].antiAliasing", "levels[].billboardsFaceCameraPosition", "levels[].blendWeights", "levels[].vSyncCount",
        "levels[].lodBias", "levels[].maximumLODLevel", "levels[].particleRaycastBudget", "levels[].maxQueuedFrames",
        "levels[].asyncUploadTimeSlice", "levels[].asyncUploadBufferSize", "levels[].realtimeReflectionProbes"}},
    {"QzAtmoSphericProfile", {"rDensityScale", "mDensityScale", "planetRadius", "atmosphereHeight", "sunIntensity", "sunMieG",
        "lightFromOuterSpace", "moonIntensity", "moonMieG", "rCoef", "rScatterStrength", "rExtinctionStrength", "mCoef",
        "mScatterStrength", "mExtinctionStrength", "mieG"}},
    {"QzDayNightCycleProfile", {"Speed", "NightSpeed", "UpdateInterval", "accumulatedTime", "TimeOfDay", "Year", "Month",
        "Day", "AdjustDateWhenDayEnds", "TimeZoneOffsetSeconds", "Latitude", "Longitude", "AxisTilt"}},
    {"QzDayNightTimeExProfile", {"lightDegree", "moonDegree", "initialHour", "moonInitialHour", "hours", "m_TimeFloat",
        "degreesPerHour", "skyBackCurve", "skyBackMultipler", "atmoSphericCurve", "atmoSphericMultipler",
        "sunAttenuationCurve", "SunAttenuationMultipler", "lightningCurve", "LightningLightIntensity", "CloudBaseColor",
        "CloudLightColor", "SunColor", "SkyColor", "StarLightColor"}},
    {"QzFogProfile", {"FogGradientColor", "FogDensity", "FogFactorMultiplier", "MaxFogFactor", "FogDensityGradient",
        "FogLightAbsorption", "FogCloudShadowStrength"}},
    {"QzFullScreenFogProfile", {"FogHeight", "SunShaftSampleCount", "SunShaftSpread", "SunShaftBrightness",
        "SunShaftStepMultiplier", "SunShaftDecay", "SunShaftDither", "SunShaftTintColor", "FogGradientColor", "FogDensity",
        "FogFactorMultiplier", "MaxFogFactor", "FogDensityGradient", "FogLightAbsorption", "FogCloudShadowStrength"}},
    {"ScriptableRenderFeature", {"cameraTagFlag", "passEvent", "isExecuteInEditMode", "attributeFlag", "isDirty", "renderType",
        "material", "passName", "cmdName", "renderTextureName", "rtDimensionSize", "colorRtForamt"}},
    {"ScriptableRenderObjects", {"cameraTagFlag", "passEvent", "isExecuteInEditMode", "attributeFlag", "isDirty", "layer",
        "renderingLayerMask", "isDrawkybox", "overrideOpaqueMaterial", "overrideOpaquePassName", "overrideTransparentMaterial",
        "overrideTransparentPassName", "cmdName", "isOffPerObjectData", "isRenderToRT", "renderTextureName", "rtDimensionSize",
        "colorRtForamt"}},
    {"QzFeaturesSettings", {"hightFog", "sceneShadowProjector", "lensFare", "waterReflection", "volumeLight", "depthMap", "outline",
                            "projector", "reflection", "underWater", "grab", "planarShadow", "toonMask", "roleOcclusion",
                            "volumeCloud", "snapshot"}},
    {"SceneLODsData", {"transformPaths", "meshInfos", "indexMap", "lightMapInfos", "lightMapTextures", "lodScaleInLightMaps"}},
    {"PipelineResources", {"builtinShaders", "defaultMaterials", "featureMaterials", "postShaders", "postTextures", "terrainShaders",
                           "renderingLayerMaskNames"}},
    {"VeskRenderPipelineAsset", {"builtinResources", "userResources", "featuresSetting", "terrainSetting", "clusterSetting",
                                 "cullingSetting", "modulesSetting", "lodSetting", "dynamicAtlasSetting", "optimizeSetting",
                                 "gpuDrivenFlag", "depthmap", "shadow", "postProcessing", "quality", "analyzeSetting",
                                 "renderFeatures"}},
    {"SimpleDayNightAsset", {"modelsPath", "lightMapDataList", "materialDataList", "sceneLODsData", "cullingRootName"}},
    {"SRPTerrainData", {"version", "overrideMaterial", "detailLayers", "heightmap", "drawDrivenType", "terrainSize",
        "patchSize", "terrainSplats", "terrainLayers", "lightmapIndex", "lightmapScaleOffset", "patchBakeInfos",
        "heightmap.heightmapResolution", "heightmap.heights", "heightmap.normals", "heightmap.normalmap",
        "terrainSplats.splatItemList[].splatTexture", "terrainSplats.splatItemList[].normalMap",
        "terrainSplats.splatItemList[].maskMap", "terrainSplats.splatItemList[].normalScale",
        "terrainSplats.splatItemList[].height", "terrainSplats.splatItemList[].metallic",
        "terrainSplats.splatItemList[].roughness", "terrainSplats.splatItemList[].splatUV", "terrainLayers[].layerPath",
        "terrainLayers[].splatIdTexture", "terrainLayers[].splatControlTexture", "terrainLayers[].maskTexture",
        "terrainLayers[].terrainTransition", "terrainLayers[].drawDrivenType", "detailLayers[].layerPath",
        "detailLayers[].detailObjs", "detailLayers[].layerDrivenType", "detailLayers[].detailObjs[].prefab",
        "detailLayers[].detailObjs[].meshLod1", "detailLayers[].detailObjs[].meshLod2",
        "detailLayers[].detailObjs[].positions", "detailLayers[].detailObjs[].rotaionsOffsetY",
        "detailLayers[].detailObjs[].scales", "detailLayers[].detailObjs[].flags", "detailLayers[].detailObjs[].needNormal",
        "detailLayers[].detailObjs[].bakeShadowColor", "detailLayers[].detailObjs[].ownTileIndexList",
        "detailLayers[].detailObjs[].ownTilesBornIndices", "detailLayers[].detailObjs[].ownTilesPositions",
        "detailLayers[].detailObjs[].ownTilesCounters"}},
    {"SSAO", {"cameraTagFlag", "passEvent", "isExecuteInEditMode", "attributeFlag", "isDirty", "useSSAO", "intensity",
        "samleRadius", "sampleCount", "rtSize", "color"}},
    {"TerrainSetting", {"isDirty", "patch", "detail"}},
    {"UIBundleDependChecker", {"list"}},
    {"UIFollowDistanceAnimationCurve", {"curve"}},
    {"VolumeCloudSettings", {"rtDimensionSize", "noiseTex", "noiseMaskTex", "shapeTiling", "noiseSpeed", "shapeNoiseWeights",
        "noiseDetailTex", "detailTiling", "detailWeights", "detailNoiseWeight", "weatherTex", "weatherTiling", "blueNoiseTex",
        "step", "rayStep", "rayOffsetStrength", "densityOffset", "densityMultiplier", "colorA", "colorB", "colorOffset1",
        "colorOffset2", "darknessThreshold", "lightAbsorptionTowardSun", "lightAbsorptionThroughCloud", "phaseParams",
        "heightWeights"}},
    {"VolumeProfile", {"components"}},
};
// Named with the stored fields but not carried, and why. Each must stay out of reach: once it
// loads it belongs in the tables above.
struct NotCarried {
    const char* type;
    const char* path;
    const char* reason;
};
// Here the test expects the opposite: either the leading field is not registered or the member
// cannot be reached. The reason is printed when an entry becomes reachable, to tell the reader
// what changed.
const NotCarried kNotCarried[] = {
    {"SRPTerrainData", "terrainSplats.splatTexture2DArray",
     "built from the splat items on first use (the record starts dirty); no bundle carries texture arrays"},
    {"SRPTerrainData", "terrainSplats.normalMap2DArray", "built from the splat items on first use"},
    {"SRPTerrainData", "terrainSplats.maskMap2DArray", "built from the splat items on first use"},
};
// Elsewhere: the animator state behaviours (AnimatorTimelineBehaviour.timelineEvents,
// AnimatorResetBehaviour.enterResets and exitResets) are read with their animator controllers,
// and the cut-scene clips (FlyCgAsset and the action clip) with their timelines, by readers of
// their own; QzDayAndNightItem is a record that no component or asset holds.

// A value at `path` below a field: the field is written, and where the path meets an empty
// list or an absent record, one default element is read in and the field written again, so a
// record's members show even where the default holds none. False with the reason otherwise.
bool ReachesMember(const std::function<json()>& write, const std::function<std::string(const json&)>& read, const std::string& path,
                   std::string& why) {
    // One step of the path below the field: into the first element of a list, or into a named
    // member of a record. For an element the member name is empty.
    struct Step {
        bool element;
        std::string member;
    };
    std::vector<Step> steps;
    // Cuts off the field's own name. "terrainSplats.splatItemList[].height" leaves
    // ".splatItemList[].height", which becomes the steps splatItemList, element, height. A bare
    // field name leaves nothing, so there are no steps and the walk succeeds at once.
    std::string rest = path.substr(path.find_first_of(".[") == std::string::npos ? path.size() : path.find_first_of(".["));
    while (!rest.empty()) {
        if (rest.rfind("[]", 0) == 0) {
            steps.push_back({true, ""});
            rest = rest.substr(2);
        } else {
            rest = rest.substr(1);
            // A name ends at the next dot or bracket, or at the end of the text, where
            // find_first_of returns npos and min brings it back to the length.
            const std::size_t end = std::min(rest.find_first_of(".["), rest.size());
            steps.push_back({false, rest.substr(0, end)});
            rest = rest.substr(end);
        }
    }
    json doc = write();
    // Each round can open one empty level. For "detailLayers[].detailObjs[].prefab" on an empty
    // asset, the first round adds a layer, the second adds an object inside it, and the third
    // finds the member. The limit ends the loop for a field that accepts an element but does not
    // keep it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Points into doc, which stays unchanged during the walk except where a level is filled
        // in; the walk stops right there, so the pointer is not used on replaced content.
        json* at = &doc;
        bool grown = false;
        for (const Step& step : steps) {
            if (step.element) {
                // An absent or empty list gets one empty record, which stands for an element with
                // all its members at their defaults.
                if (at->is_null() || (at->is_array() && at->empty())) {
                    *at = json::array({json::object()});
                    grown = true;
                    break;
                }
                if (!at->is_array()) {
                    why = "not a list at " + path;
                    return false;
                }
                // The elements of a list share one type, so the first one shows which members
                // there are.
                at = &(*at)[0];
                continue;
            }
            if (at->is_null()) {
                *at = json::object();
                grown = true;
                break;
            }
            // Relies on a record being written with all its members, also those at their default.
            // The dump in the message shows the names that are written, which helps to spot a
            // different spelling.
            if (!at->is_object() || !at->contains(step.member)) {
                why = "no member \"" + step.member + "\" in " + at->dump();
                return false;
            }
            at = &(*at)[step.member];
        }
        // All steps were found without filling anything in. The value of the last member is not
        // looked at, so a null reference there counts as reached.
        if (!grown) return true;
        // Passes the filled-in document through the field's own read, so the element becomes a
        // real one. An empty text means success; both kinds of caller turn their errors into this
        // form.
        if (std::string error = read(doc); !error.empty()) {
            why = "a default element is refused: " + error;
            return false;
        }
        // Written again because the document still holds the bare {} that was put in. Only the
        // field's own output has the element's member names.
        doc = write();
    }
    why = "too deep";
    return false;
}

// The part before the first dot or bracket: "effects[].delay" gives "effects" and "row" stays
// "row". Callers compare the result with the path to see whether there is anything below the field
// to follow.
std::string FieldName(const std::string& path) { return path.substr(0, std::min(path.find_first_of(".["), path.size())); }

// Needs no packing, so it does without the fixture and its folder and makes the same start-up
// calls itself. Components, data assets and the entries that must stay out of reach are checked in
// turn, the first two through different read functions but with the same path walk.
TEST(ContentFieldNames, EveryFieldTheDescriptionNamesIsRegisteredUnderItsName) {
    Debug::SetConsoleEnabled(false);
    Application::SetIsPlaying(true);
    HostStartup::RunRenderLoadHooks();
    for (const Named& named : kComponentFields) {
        SCOPED_TRACE(named.type);
        const ComponentType* type = ComponentRegistry::Find(named.type);
        ASSERT_NE(type, nullptr) << named.type;
        const auto chain = type->FieldChain();
        // Made only when the first path with a member turns up, as most types need no live object.
        // The same component then serves the type's other paths, so a list opened for one member
        // is already filled for the next.
        GameObject* stage = nullptr;
        Component* component = nullptr;
        for (const char* path : named.fields) {
            const std::string name = FieldName(path);
            auto it = std::find_if(chain.begin(), chain.end(), [&](const ComponentField* f) { return f->name == name; });
            if (it == chain.end()) {
                // Records the failure and goes on, so one run lists each missing name of a type
                // instead of stopping at the first.
                ADD_FAILURE() << named.type << "." << path << ": no such field";
                continue;
            }
            if (name == path) continue;
            if (!component) {
                // An abstract type's records are read by a type made from it.
                const ComponentType* made = type;
                // The condition turns false as soon as a type that can be made has been chosen, so
                // the first one in registry order is kept and a type that can be made itself is
                // left as it is.
                for (const ComponentType* t : ComponentRegistry::All())
                    if (!made->CanCreate() && t->CanCreate() && t->IsA(*type)) made = t;
                ASSERT_TRUE(made->CanCreate()) << named.type << "." << path << ": no type made from it";
                stage = GameObject::CreateTemplate("Stage");
                component = stage->transform()->GetType().IsA(*made) ? static_cast<Component*>(stage->transform()) : stage->AddComponent(*made);
                ASSERT_NE(component, nullptr);
            }
            const ComponentField& field = **it;
            std::string why;
            EXPECT_TRUE(ReachesMember([&] { return field.write(*component, SerializeContext()); },
                                      [&](const json& value) {
                                          std::string error;
                                          // Goes through the component's actual type, which may be
                                          // one derived from the named type. The returned bool is
                                          // not needed, since the walk judges by the error text.
                                          component->GetType().ReadField(*component, field, value, SerializeContext(), error);
                                          return error;
                                      },
                                      path, why))
                << named.type << "." << path << ": " << why;
        }
        if (stage) Object::DestroyImmediate(stage);
    }
    for (const Named& named : kDataFields) {
        SCOPED_TRACE(named.type);
        const ScriptableObject::DataType* type = ScriptableObject::FindType(named.type);
        ASSERT_NE(type, nullptr) << named.type;
        ScriptableObject* asset = nullptr;
        for (const char* path : named.fields) {
            // Data types answer by field name directly, without a chain to search. The name is cut
            // from the path first, as a member path is no field name.
            const ScriptableObject::Field* field = type->FindField(FieldName(path));
            if (!field) {
                ADD_FAILURE() << named.type << "." << path << ": no such field";
                continue;
            }
            if (FieldName(path) == path) continue;
            if (!asset) asset = ScriptableObject::CreateInstance(named.type);
            ASSERT_NE(asset, nullptr);
            std::string why;
            EXPECT_TRUE(ReachesMember([&] { return field->write(*asset, SerializeContext()); },
                                      [&](const json& value) -> std::string {
                                          // A data field's read reports a refusal by throwing,
                                          // while ReachesMember expects a text. The exception's
                                          // message becomes that text, and the empty return after
                                          // the block stands for success.
                                          try {
                                              field->read(*asset, value, SerializeContext());
                                          } catch (const std::exception& e) {
                                              return e.what();
                                          }
                                          return {};
                                      },
                                      path, why))
                << named.type << "." << path << ": " << why;
        }
        if (asset) Object::DestroyImmediate(asset);
    }
    for (const NotCarried& item : kNotCarried) {
        const ScriptableObject::DataType* type = ScriptableObject::FindType(item.type);
        ASSERT_NE(type, nullptr) << item.type;
        const ScriptableObject::Field* field = type->FindField(FieldName(item.path));
        // An unregistered leading field cannot load, which is what the entry claims, so there is
        // nothing left to check.
        if (!field) continue;
        // A new asset for each entry, so that a list or record filled in for one path cannot
        // affect the result for another.
        ScriptableObject* asset = ScriptableObject::CreateInstance(item.type);
        std::string why;
        EXPECT_FALSE(ReachesMember([&] { return field->write(*asset, SerializeContext()); },
                                   [&](const json& value) -> std::string {
                                       try {
                                           field->read(*asset, value, SerializeContext());
                                       } catch (const std::exception& e) {
                                           return e.what();
                                       }
                                       return {};
                                   },
                                   item.path, why))
            << item.type << "." << item.path << " loads now (listed as not carried: " << item.reason << "); list it with the fields";
        Object::DestroyImmediate(asset);
    }
    // A derived profile is found as its base.
    EXPECT_TRUE(ScriptableObject::FindType("QzFullScreenFogProfile")->IsA("QzFogProfile"));
    Debug::SetConsoleEnabled(true);
}

} // namespace

namespace {

// Data assets packed into a bundle reach the components that hold them: the sun follows its
// clock, the fog area hands over its values, a footprint is laid with its size and material.
TEST_F(ContentFields, DataAssetsFromABundleReachTheirOwners) {
    using namespace Vesk::Rendering::Environment;
    FrameStepper frames;
    // The files are tied together by name. The material finds its shader by the name inside it,
    // assets are referred to by lower-case path, and an empty path, as in the sun's second
    // component, means the object that holds the reference.
    std::map<std::string, std::string> files = {
        {"Assets/Env/Plain.shader", R"({"name": "Env/Plain"})"},
        {"Assets/Env/Steps.mat", R"({"shader": "Env/Plain"})"},
        {"Assets/Env/Clock.asset", R"({"type": "QzDayNightCycleProfile", "fields": {"Year": 2001, "Month": 6, "Day": 21,
            "Latitude": -33.9, "Longitude": 18.4, "TimeZoneOffsetSeconds": 7200, "UpdateInterval": 0.01}})"},
        {"Assets/Env/Sun.prefab", R"({"name": "Sun", "components": [
            {"type": "QzSunObject", "fields": {"dayNightProfile": {"asset": "assets/env/clock.asset"}, "Auto": true, "hour": 9}},
            {"type": "VolumeLightStartup", "fields": {"sunObject": {"path": "", "component": "QzSunObject"}}}]})"},
        {"Assets/Env/Area.prefab", R"({"name": "Area", "children": [{"name": "Fog", "components": [{"type": "VerticalFog"}]}],
            "components": [{"type": "AreaAtmosphere", "fields": {"verticalFog": {"path": "Fog", "component": "VerticalFog"},
            "vfogColor": {"r": 0.9, "g": 0.1, "b": 0.2, "a": 1}, "vfogDensity": 0.8, "vfogStartHeight": 3, "vfogEndHeight": -1,
            "transmitTime": 0}}]})"},
        {"Assets/Env/Step.asset", R"({"type": "Footprint", "fields": {"material": {"asset": "assets/env/steps.mat"},
            "size": {"x": 0.3, "y": 0.7}, "groundOffset": 0}})"},
        {"Assets/Env/Glow.asset", R"({"type": "VolumeProfile", "fields": {"components": [{"type": "Bloom", "parameters": {
            "intensity": {"overrideState": true, "value": 2.5}, "threshold": {"overrideState": true, "value": -3},
            "glare": {"overrideState": true, "value": 1}}}, {"type": "NoSuchEffect"}]}})"},
        {"Assets/Env/Post.prefab", R"({"name": "Post", "components": [{"type": "Volume", "fields": {
            "sharedProfile": {"asset": "assets/env/glow.asset"}}}]})"},
    };
    json bundles{{"env/all", {"Assets/Env/Plain.shader", "Assets/Env/Steps.mat", "Assets/Env/Clock.asset", "Assets/Env/Sun.prefab",
                              "Assets/Env/Area.prefab", "Assets/Env/Step.asset",
                              "Assets/Env/Glow.asset", "Assets/Env/Post.prefab"}}};
    Packed packed{dir_ / "owners"};
    std::string error;
    ASSERT_TRUE(packed.Pack(files, bundles, error)) << error;
    AssetBundle* bundle = packed.bundles["env/all"];

    // The sun: its hour pins the clock, and the clock's place on Earth turns the sun.
    auto* sun = Object::Instantiate(bundle->LoadAsset<GameObject>("assets/env/sun.prefab"));
    ASSERT_NE(sun, nullptr);
    auto* sunObject = sun->GetComponent<QzSunObject>();
    ASSERT_NE(sunObject, nullptr);
    QzDayNightCycleProfile* clock = sunObject->dayNightProfile.get();
    ASSERT_NE(clock, nullptr);
    // The copy must share the bundle's clock and not have one of its own: Instantiate copies
    // objects of the tree but keeps references to assets. What the sun does to its clock is
    // therefore visible on the loaded asset.
    EXPECT_EQ(clock, bundle->LoadAsset("assets/env/clock.asset"));
    // Three frames of 0.05 seconds give the sun time to start, set its clock and turn. The hour of
    // 9 is 32400 seconds of the day, and the tolerance below allows for one frame's advance at the
    // clock's speed.
    frames.Step(3, 0.05);
    // Pinned to 9:00 each frame, then advanced by the frame at the clock's speed.
    EXPECT_NEAR(clock->TimeOfDay, 9 * 3600.0f, clock->Speed * 0.05f + 0.01f);
    // Read from the clock's computed sun data and not from the profile's own field, so it shows
    // that the authored latitude has reached the calculation.
    EXPECT_DOUBLE_EQ(clock->SunData.Latitude, -33.9);
    EXPECT_EQ(clock->Year, 2001);
    const Vector3 light = clock->SunData.LightDirection.normalized();
    // Makes sure a direction was computed at all. A normalised direction has length 1, and a zero
    // one would make the comparison below meaningless.
    ASSERT_GT(light.magnitude(), 0.5f);
    // The dot product of two unit vectors is the cosine of the angle between them. Within 0.0001
    // of 1 means that the sun's forward direction lies less than about one degree from the
    // light's.
    EXPECT_NEAR(Vector3::Dot(sun->transform()->forward(), light), 1.0f, 1e-4f);

    // The fog area: a body entering hands the fog the area's authored values.
    auto* area = Object::Instantiate(bundle->LoadAsset<GameObject>("assets/env/area.prefab"));
    ASSERT_NE(area, nullptr);
    auto* atmosphere = area->GetComponent<AreaAtmosphere>();
    auto* fog = area->transform()->Find("Fog")->gameObject()->GetComponent<Takrel::VerticalFog>();
    ASSERT_NE(atmosphere, nullptr);
    ASSERT_NE(fog, nullptr);
    // The area and its fog are in one prefab, so the copied reference must lead to the copy's own
    // child, the same one found by name, and not to the template's.
    EXPECT_EQ(atmosphere->verticalFog.get(), fog);
    GameObject* body = GameObject::Create("Body");
    // Calls the trigger handler directly, so no physics step or overlapping shapes are needed; the
    // box collider only plays the body that enters.
    atmosphere->OnTriggerEnter(body->AddComponent<BoxCollider>());
    // One frame suffices because the area's transmitTime is 0, so the values are expected in full
    // at once and not part of the way there.
    frames.Step();
    EXPECT_NEAR(fog->color.r, 0.9f, 1e-5f);
    EXPECT_NEAR(fog->color.g, 0.1f, 1e-5f);
    EXPECT_NEAR(fog->color.b, 0.2f, 1e-5f);
    EXPECT_NEAR(fog->density, 0.8f, 1e-5f);
    // The area's start height 3 arrives as the fog's top and its end height -1 as the bottom.
    // Swapping the two would still give plausible numbers, so each end is checked by itself.
    EXPECT_NEAR(fog->top, 3.0f, 1e-5f);
    EXPECT_NEAR(fog->bottom, -1.0f, 1e-5f);

    // The footprint: laid in its material's mesh, as wide and long as authored.
    auto* step = dynamic_cast<Takrel::Footprint*>(bundle->LoadAsset("assets/env/step.asset"));
    // The cast gives null if the asset was loaded as another type, so this checks more than that
    // something was loaded.
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->material.get(), bundle->LoadAsset<Material>("assets/env/steps.mat"));
    Takrel::FootprintManager::Instance().AddFootprint(Vector3(1, 0, 2), Vector3::forward, Vector3::right, step);
    // Footprints are gathered in one mesh per material, so the mesh is asked for by the material
    // the step refers to. Comparing that material with the bundle's beforehand makes sure the
    // right one is used.
    Takrel::FootprintMesh* steps = Takrel::FootprintManager::Instance().MeshOf(step->material.get());
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(steps->mesh(), nullptr);
    const auto& v = steps->mesh()->vertices();
    // Protects the indexing below. Vertices 0 and 1 span the footprint's width of 0.3, and 0 and 2
    // its length of 0.7, so the order in which the mesh lays its corners is part of what is
    // tested.
    ASSERT_GE(v.size(), 4u);
    EXPECT_NEAR(Vector3::Distance(v[0], v[1]), 0.3f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(v[0], v[2]), 0.7f, 1e-5f);

    // The post-processing profile: a volume's bloom switched on by the profile it refers to;
    // a parameter or effect the profile does not know is skipped, a clamped value stays clamped.
    auto* post = Object::Instantiate(bundle->LoadAsset<GameObject>("assets/env/post.prefab"));
    ASSERT_NE(post, nullptr);
    auto* volume = post->GetComponent<Volume>();
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(volume->sharedProfile.get(), nullptr);
    Vesk::Rendering::SRP::Bloom* bloom = nullptr;
    ASSERT_TRUE(volume->sharedProfile->TryGet(bloom));
    EXPECT_TRUE(bloom->intensity.overrideState);
    EXPECT_FLOAT_EQ(bloom->intensity.value(), 2.5f);
    // The asset sets -3, and the parameter holds it at its lower bound of 0. The bound thus
    // applies to values read from a file as well.
    EXPECT_FLOAT_EQ(bloom->threshold.value(), 0.0f);
    // The asset does not mention this parameter, so it must stay without an override. Loading one
    // parameter must not switch on the others.
    EXPECT_FALSE(bloom->scatter.overrideState);
    // Two effects are listed in the asset and one of them has an unknown type, so only the bloom
    // is left.
    EXPECT_EQ(volume->sharedProfile->components().size(), 1u);

    // The instances hold references to assets of the bundle, so they are destroyed before the
    // bundle is unloaded together with those assets.
    Object::DestroyImmediate(post);
    Object::DestroyImmediate(body);
    Object::DestroyImmediate(area);
    Object::DestroyImmediate(sun);
    packed.Unload();
}

} // namespace
