// The content sweep, the odd-argument sweep's twin for what content stores: for every component
// type and data type the client registers (as the client itself lists them, with
// --dump-fields), templates and data assets whose fields take odd values one at a time (zero,
// -1, the 32-bit ends, 2^31, +-1e300 (the infinities in a float), empty, doubled and long lists, long and
// empty texts, references that are missing, of the wrong type or to an object destroyed once
// placed, sizes of 1 and of the largest the field takes), packed by our packer, placed by the
// real client and drawn in painted frames. It passes when nothing crashes, no sanitizer report
// appears, no frame step throws and every refusal is one line naming the asset and the field.
// The cases are shared among a few tests so that ctest runs them side by side. Two rounds unless
// SWEEP_ROUNDS says more (`make sweep`): rounds 0 and 1 share the odd values out between them,
// each further round sets two values of one component at once. SWEEP_ONLY=Name narrows it to the
// types whose name holds Name; SWEEP_VERBOSE=1 logs every placed template; SWEEP_KEEP=DIR keeps
// each run's folder there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientRun.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;
// Sixteen: each shard stays well inside the test limit when ctest runs them beside the rest.
constexpr int kShards = 16;

std::string Slug(std::string text) {
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

int Rounds() {
    const char* rounds = std::getenv("SWEEP_ROUNDS");
    const int count = rounds && *rounds ? std::atoi(rounds) : 2;
    return std::max(1, count);
}

std::string Only() {
    const char* only = std::getenv("SWEEP_ONLY");
    return only ? only : "";
}

// JSON has no NaN and no infinities (the reader refuses 1e400 outright): content reaches the
// infinities through numbers beyond a float's range (1e300 in a float field).
std::string Dump(const json& document) { return document.dump(); }

// The client's own listing of its registered types and fields.
json Listing(clienttest::ClientRun& run) {
    const std::string file = (run.dir / "fields.json").string();
    const int status = run.Run("--development --dump-fields '" + file + "'", "dump.txt", 120);
    EXPECT_EQ(status, 0) << run.Output("dump.txt");
    json listing = json::parse(testsupport::ReadText(file), nullptr, false);
    EXPECT_FALSE(listing.is_discarded()) << run.Output("dump.txt");
    return listing;
}

// The shared library of assets references point at: one of each asset kind the listing names,
// and a data asset of every data type with its defaults.
struct Library {
    std::map<std::string, std::string> files;
    std::map<std::string, json> refs;  // kind -> a reference to an asset of it

    void Fill(const json& listing) {
        const std::string art = std::string(HOST_SOURCE_DIR) + "/tests/fixtures/packer/game/Assets/Art/";
        files["Assets/Lib/icon.png"] = testsupport::ReadText(art + "icon.png");
        files["Assets/Lib/icon.png.sprite.json"] = "{}";
        files["Assets/Lib/plain.shader"] = R"({"name": "Sweep/Plain"})";
        files["Assets/Lib/plain.mat"] = R"({"shader": "Sweep/Plain"})";
        files["Assets/Lib/quad.mesh"] = R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0,1,2]})";
        files["Assets/Lib/note.txt"] = "note";
        // The packer refuses a reference to a file it does not have: a reference that finds
        // nothing at run time points at an asset that cannot be loaded.
        files["Assets/Lib/broken.asset"] = R"({"type": "SweepNoSuchType"})";
        refs["asset:Texture2D"] = {{"asset", "Assets/Lib/icon.png"}, {"type", "Texture2D"}};
        refs["asset:Sprite"] = {{"asset", "Assets/Lib/icon.png"}, {"type", "Sprite"}};
        refs["asset:Shader"] = {{"asset", "Assets/Lib/plain.shader"}, {"type", "Shader"}};
        refs["asset:Material"] = {{"asset", "Assets/Lib/plain.mat"}, {"type", "Material"}};
        refs["asset:Mesh"] = {{"asset", "Assets/Lib/quad.mesh"}, {"type", "Mesh"}};
        refs["asset:TextAsset"] = {{"asset", "Assets/Lib/note.txt"}, {"type", "TextAsset"}};
        for (const json& type : listing["data"]) {
            const std::string name = type["type"];
            const std::string file = "Assets/Lib/Data/" + Slug(name) + ".asset";
            files[file] = json{{"type", name}}.dump();
            refs["data:" + name] = {{"asset", file}, {"type", name}};
        }
    }
};

// The objects a template's references need beside its cases: "SweepTarget ..." stays,
// "SweepGone ..." is destroyed by the game once the copy is placed.
struct Targets {
    std::set<std::string> components;  // component types, "" for a bare game object
    std::set<std::string> gone;

    json Ref(const std::string& kind, bool destroyed) {
        const std::string type = kind == "GameObject" ? "" : kind.substr(10);
        (destroyed ? gone : components).insert(type);
        json ref{{"path", std::string(destroyed ? "SweepGone" : "SweepTarget") + (type.empty() ? "" : " " + type)}};
        if (!type.empty()) ref["component"] = type;
        return ref;
    }
    json Children() const {
        json children = json::array();
        for (const auto& [set, prefix] : {std::pair{&components, "SweepTarget"}, std::pair{&gone, "SweepGone"}})
            for (const std::string& type : *set) {
                json child{{"name", std::string(prefix) + (type.empty() ? "" : " " + type)}};
                if (!type.empty() && type != "Transform") child["components"] = json::array({{{"type", type}}});
                children.push_back(child);
            }
        return children;
    }
};

// One value of a field and what it is called in the case's name.
struct Variant {
    std::string label;
    json value;
};

bool IsRef(const json& value) { return value.is_object() && value.contains("ref") && value.size() == 1; }

// Every reference the listing wrote ({"ref": kind}) turned into one the template can hold.
json Resolve(const json& value, Library& library, Targets& targets) {
    if (IsRef(value)) {
        const std::string kind = value["ref"];
        if (kind == "GameObject" || kind.rfind("component:", 0) == 0) return targets.Ref(kind, false);
        auto it = library.refs.find(kind);
        return it == library.refs.end() ? json(nullptr) : it->second;
    }
    if (value.is_structured()) {
        json out = value;
        for (auto& item : out.items()) item.value() = Resolve(item.value(), library, targets);
        return out;
    }
    return value;
}

const std::string& LongText() {
    static const std::string text(70000, 's');
    return text;
}

// The odd values of one place inside a field.
std::vector<Variant> OddValues(const json& value, const json* refs, Library& library, Targets& targets) {
    std::vector<Variant> out;
    if (refs) {
        const std::string kind = (*refs)[0];
        out.push_back({"missing", {{"asset", "Assets/Lib/broken.asset"}, {"type", kind.substr(kind.find(':') + 1)}}});
        bool takesText = false;
        for (const json& k : *refs) takesText = takesText || k == "asset:TextAsset";
        out.push_back({"wrongtype", takesText ? targets.Ref("GameObject", false) : library.refs["asset:TextAsset"]});
        if (kind == "GameObject" || kind.rfind("component:", 0) == 0) out.push_back({"destroyed", targets.Ref(kind, true)});
        out.push_back({"valid", Resolve(json{{"ref", kind}}, library, targets)});
        out.push_back({"number", 7});
        return out;
    }
    switch (value.type()) {
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
        for (const auto& [label, v] : std::vector<std::pair<std::string, json>>{
                 {"zero", 0}, {"minus1", -1}, {"one", 1}, {"int32max", 2147483647}, {"int32min", -2147483648LL},
                 {"2pow31", 2147483648LL}, {"2pow32", 4294967296LL}, {"1e300", 1e300}, {"minus1e300", -1e300}, {"text", "sweep"}})
            out.push_back({label, v});
        break;
    case json::value_t::number_float:
        for (const auto& [label, v] : std::vector<std::pair<std::string, json>>{
                 {"zero", 0.0}, {"minus1", -1.0}, {"one", 1.0}, {"int32max", 2147483647.0}, {"int32min", -2147483648.0},
                 {"2pow31", 2147483648.0}, {"1e300", 1e300}, {"minus1e300", -1e300}, {"floatmax", 3.4028234663852886e38}, {"tiny", 1e-45}, {"text", "sweep"}})
            out.push_back({label, v});
        break;
    case json::value_t::boolean:
        out.push_back({"flipped", !value.get<bool>()});
        out.push_back({"number", 2});
        break;
    case json::value_t::string:
        out.push_back({"empty", ""});
        out.push_back({"long", LongText()});
        out.push_back({"number", 7});
        break;
    case json::value_t::array: {
        out.push_back({"emptylist", json::array()});
        if (!value.empty()) {
            const json element = Resolve(value[0], library, targets);
            out.push_back({"doubled", json::array({element, element})});
            out.push_back({"longlist", json(std::vector<json>(512, element))});
        }
        out.push_back({"notalist", "sweep"});
        break;
    }
    case json::value_t::object:
        out.push_back({"notanobject", 7});
        break;
    default: break;
    }
    return out;
}

// The places inside a value where odd values go: its leaves, its lists and records, as JSON
// pointers, skipping references (their holes are listed apart).
void Places(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    if (IsRef(value)) return;
    if (value.is_null()) return;
    out.push_back(at);
    if (value.is_array()) {
        if (!value.empty()) Places(value[0], at / 0, out);
    } else if (value.is_object()) {
        for (const auto& item : value.items()) Places(item.value(), at / item.key(), out);
    }
}

// Whether a place names a size or a count: its own name, or for a member of a vector
// ("terrainSize/x") or an element of a list the name of what holds it.
bool SizeName(const std::string& path) {
    static const std::regex size("width|height|size|resolution|count|rows|cols|columns|length|capacity", std::regex::icase);
    static const std::regex member("[xyzwrgba]|[0-9]+");
    std::string name = path;
    for (std::size_t end = path.size(); end != std::string::npos && end > 0;) {
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        name = path.substr(start, end - start);
        if (!std::regex_match(name, member)) break;
        end = slash;
    }
    return std::regex_search(name, size);
}

// Whole numbers at 0 inside a value, other than sizes, set to `kind`.
void SetKinds(json& value, const std::string& name, int kind) {
    if (value.is_number_integer() && value.get<long long>() == 0 && !SizeName(name)) value = kind;
    else if (value.is_array())
        for (json& item : value) SetKinds(item, name, kind);
    else if (value.is_object() && !(value.contains("asset") || value.contains("path")))
        for (auto& item : value.items()) SetKinds(item.value(), item.key(), kind);
}

// One case: a component (or data asset) with these fields set.
struct Case {
    std::string label;
    json fields;
};

// The cases of one type's fields for one round.
std::vector<Case> CasesOf(const json& fields, int round, Library& library, Targets& targets) {
    std::vector<Case> cases;
    struct Spot {
        std::string field;
        json base;
        json::json_pointer at;
        const json* refs;
    };
    std::vector<Spot> spots;
    for (const json& field : fields) {
        const std::string name = field["name"];
        const json& shape = field.contains("filled") ? field["filled"] : field["default"];
        std::vector<json::json_pointer> places;
        Places(shape, json::json_pointer(), places);
        for (const auto& at : places) spots.push_back({name, shape, at, nullptr});
        if (field.contains("holes"))
            for (const json& hole : field["holes"]) spots.push_back({name, shape, json::json_pointer(hole["at"].get<std::string>()), &hole["refs"]});
    }
    auto place = [&](json& whole, const json::json_pointer& at, const json& v) {
        if (at.empty()) whole = v;
        else whole[at] = v;
    };
    int spotIndex = 0;
    for (const Spot& spot : spots) {
        const json& here = spot.at.empty() ? spot.base : spot.base[spot.at];
        std::vector<Variant> values = OddValues(here, spot.refs, library, targets);
        for (std::size_t k = 0; k < values.size(); ++k) {
            // Rounds 0 and 1 take every other value, shifted per place so both see each kind.
            if (round < 2 && int((k + spotIndex) % 2) != round) continue;
            if (round >= 2) break;
            json whole = Resolve(spot.base, library, targets);
            place(whole, spot.at, values[k].value);
            cases.push_back({spot.field + spot.at.to_string() + " " + values[k].label, json{{spot.field, whole}}});
        }
        ++spotIndex;
    }
    if (round >= 2 && spots.size() > 0) {
        // Two odd values of the one component at once, chosen by the round.
        std::mt19937 pick(static_cast<unsigned>(round * 7919 + spots.size()));
        const int pairs = std::min<int>(12, int(spots.size()) * 2);
        for (int n = 0; n < pairs; ++n) {
            const Spot& a = spots[pick() % spots.size()];
            const Spot& b = spots[pick() % spots.size()];
            std::vector<Variant> av = OddValues(a.at.empty() ? a.base : a.base[a.at], a.refs, library, targets);
            std::vector<Variant> bv = OddValues(b.at.empty() ? b.base : b.base[b.at], b.refs, library, targets);
            if (av.empty() || bv.empty()) continue;
            const Variant& x = av[pick() % av.size()];
            const Variant& y = bv[pick() % bv.size()];
            json fieldsSet = json::object();
            fieldsSet[a.field] = Resolve(a.base, library, targets);
            place(fieldsSet[a.field], a.at, x.value);
            if (!fieldsSet.contains(b.field)) fieldsSet[b.field] = Resolve(b.base, library, targets);
            // A place the first value took away (a vector given a number) has no second value.
            if (!b.at.empty() && !fieldsSet[b.field].contains(b.at)) continue;
            place(fieldsSet[b.field], b.at, y.value);
            cases.push_back({a.field + a.at.to_string() + " " + x.label + " + " + b.field + b.at.to_string() + " " + y.label, fieldsSet});
        }
    }
    // Sizes: all of a type's size numbers at 1 (a 1 x 1 thing), all at the largest, all at 65536,
    // each at the largest with the others at 1, and each at 1 with the others at 65536 (a large
    // whole over small parts).
    if (round == 0) {
        std::vector<Spot> sizes;
        for (const Spot& spot : spots) {
            if (spot.refs) continue;
            const json& here = spot.at.empty() ? spot.base : spot.base[spot.at];
            const std::string name = spot.field + spot.at.to_string();
            if (here.is_number() && SizeName(name)) sizes.push_back(spot);
        }
        // `large`: the value of the others (-1: 1, -2: the largest, -3: 65536, large but still a
        // count a product of two overflows); `one`: the place given the opposite (1 or the largest).
        auto sizesAt = [&](int large, int one, int kind) {
            json set = json::object();
            // With kind k > 0 every field is written, its small whole numbers at 0 (the kinds
            // and modes a list element starts with) given k instead: a terrain layer of the
            // second drawing kind, so the sizes reach what draws them.
            if (kind > 0)
                for (const json& field : fields) {
                    json value = Resolve(field.contains("filled") ? field["filled"] : field["default"], library, targets);
                    SetKinds(value, "", kind);
                    set[field["name"].get<std::string>()] = value;
                }
            for (int i = 0; i < int(sizes.size()); ++i) {
                const Spot& s = sizes[i];
                if (!set.contains(s.field)) set[s.field] = Resolve(s.base, library, targets);
                const json& here = s.at.empty() ? s.base : s.base[s.at];
                const json largest = here.is_number_float() ? json(3.4028234663852886e38) : json(2147483647);
                json value = large == -1 ? json(1) : large == -2 ? largest : json(65536);
                if (i == one) value = large == -1 ? largest : json(1);
                place(set[s.field], s.at, value);
            }
            return set;
        };
        for (int kind = 0; kind < 3 && !sizes.empty(); ++kind) {
            const std::string of = kind == 0 ? "" : " kinds " + std::to_string(kind);
            cases.push_back({"sizes 1" + of, sizesAt(-1, -1, kind)});
            cases.push_back({"sizes largest" + of, sizesAt(-2, -1, kind)});
            cases.push_back({"sizes 65536" + of, sizesAt(-3, -1, kind)});
            if (sizes.size() > 1)
                for (int i = 0; i < int(sizes.size()) && i < 8; ++i) {
                    const std::string name = sizes[i].field + sizes[i].at.to_string();
                    cases.push_back({"sizes " + name + " largest" + of, sizesAt(-1, i, kind)});
                    cases.push_back({"sizes " + name + " 1 of 65536" + of, sizesAt(-3, i, kind)});
                }
        }
    }
    return cases;
}

// A reference field that takes data assets of the type, the narrowest found: a component's, or
// another data type's (which a component's field holds in turn, as a quality configuration
// holds the pipeline asset it applies).
struct Carrier {
    std::string holder;  // the component or data type
    bool data = false;
    json field;
    json::json_pointer at;
};

std::map<std::string, Carrier> Carriers(const json& listing) {
    std::map<std::string, Carrier> best;
    std::map<std::string, std::size_t> width;
    auto consider = [&](const json& type, bool data) {
        for (const json& field : type["fields"]) {
            if (!field.contains("holes")) continue;
            for (const json& hole : field["holes"]) {
                for (const json& kind : hole["refs"]) {
                    const std::string k = kind;
                    if (k.rfind("data:", 0) != 0 || k.substr(5) == type["type"]) continue;
                    const std::string carried = k.substr(5);
                    // The narrowest field; between equals, a component's, which places it at once.
                    const std::size_t w = hole["refs"].size() * 2 + (data ? 1 : 0);
                    if (width.count(carried) && width[carried] <= w) continue;
                    width[carried] = w;
                    best[carried] = {type["type"], data, field, json::json_pointer(hole["at"].get<std::string>())};
                }
            }
        }
    };
    for (const json& type : listing["components"])
        if (type["creatable"].get<bool>()) consider(type, false);
    for (const json& type : listing["data"]) consider(type, true);
    return best;
}

// Types no template places, and why.
const std::map<std::string, std::string> kLeftOut = {
    {"GameRoot", "one per program: the client has made it"},
    {"SceneDriver", "removes its object inside a running game"},
};

struct Game {
    std::vector<std::string> templates;  // asset names in the sweep bundle
    std::map<std::string, std::string> files;
    int cases = 0;
};

// One template of up to `perTemplate` cases of one component type.
void AddTemplates(Game& game, const std::string& type, const std::string& stem, const std::vector<Case>& cases, Targets& targets,
                  const std::function<json(const Case&)>& component) {
    const std::size_t perTemplate = 24;
    for (std::size_t first = 0, part = 0; first < cases.size(); first += perTemplate, ++part) {
        Targets local = targets;
        json children = json::array();
        for (std::size_t i = first; i < cases.size() && i < first + perTemplate; ++i)
            children.push_back({{"name", cases[i].label}, {"components", json::array({component(cases[i])})}});
        for (const json& t : local.Children()) children.push_back(t);
        const std::string file = "Assets/Sweep/" + stem + "_" + std::to_string(part) + ".prefab";
        game.files[file] = Dump(json{{"name", "Sweep " + type}, {"children", children}});
        game.templates.push_back(Lower(file.substr(file.rfind('/') + 1)));
        game.cases += int(std::min(cases.size(), first + perTemplate) - first);
    }
}

Game MakeGame(const json& listing, int shard) {
    Game game;
    Library library;
    library.Fill(listing);
    game.files = library.files;
    const std::string only = Only();
    const int rounds = Rounds();
    int index = 0;
    for (const json& type : listing["components"]) {
        const std::string name = type["type"];
        if (!type["creatable"].get<bool>() || type["fields"].empty() || kLeftOut.count(name)) continue;
        if (index++ % kShards != shard) continue;
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        for (int round = 0; round < rounds; ++round) {
            Targets targets;
            std::vector<Case> cases = CasesOf(type["fields"], round, library, targets);
            AddTemplates(game, name, "c_" + Slug(name) + "_r" + std::to_string(round), cases, targets, [&](const Case& c) {
                return json{{"type", name}, {"fields", c.fields}};
            });
        }
    }
    // Data assets: every odd variant a file of its own, held by a component that takes it.
    const std::map<std::string, Carrier> carriers = Carriers(listing);
    for (const json& type : listing["data"]) {
        const std::string name = type["type"];
        if (type["fields"].empty()) continue;
        if (index++ % kShards != shard) continue;
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        if (!carriers.count(name)) continue;
        for (int round = 0; round < rounds; ++round) {
            Targets targets;
            std::vector<Case> cases = CasesOf(type["fields"], round, library, targets);
            const std::string stem = Slug(name) + "_r" + std::to_string(round);
            int n = 0;
            for (Case& c : cases) {
                const std::string file = "Assets/Sweep/Data/" + stem + "_" + std::to_string(n++) + ".asset";
                game.files[file] = Dump(json{{"type", name}, {"fields", c.fields}});
                c.fields = json{{"asset", file}, {"type", name}};
            }
            // Up the data types that hold it, each case in a holder of its own, to a component.
            std::string carried = name;
            std::set<std::string> seen{name};
            for (int depth = 0; depth < 4; ++depth) {
                auto it = carriers.find(carried);
                if (it == carriers.end()) break;
                const Carrier& holder = it->second;
                Targets carriedTargets;
                const json base = Resolve(holder.field.contains("filled") ? holder.field["filled"] : holder.field["default"], library, carriedTargets);
                auto held = [&](const Case& c) {
                    json value = base;
                    if (holder.at.empty()) value = c.fields;
                    else value[holder.at] = c.fields;
                    return json{{holder.field["name"].get<std::string>(), value}};
                };
                if (!holder.data) {
                    AddTemplates(game, name, "d_" + stem, cases, carriedTargets, [&](const Case& c) {
                        return json{{"type", holder.holder}, {"fields", held(c)}};
                    });
                    break;
                }
                if (!seen.insert(holder.holder).second) break;
                int k = 0;
                for (Case& c : cases) {
                    const std::string file = "Assets/Sweep/Data/" + stem + "_in_" + Slug(holder.holder) + "_" + std::to_string(k++) + ".asset";
                    game.files[file] = Dump(json{{"type", holder.holder}, {"fields", held(c)}});
                    c.fields = json{{"asset", file}, {"type", holder.holder}};
                }
                carried = holder.holder;
            }
        }
    }
    return game;
}

std::vector<std::string> LinesWith(const std::string& text, const std::vector<std::string>& marks) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const std::string& mark : marks)
            if (line.find(mark) != std::string::npos) {
                out.push_back(line);
                break;
            }
    return out;
}

// The log's lines before a report and the report itself, each line cut short (values of the
// cases can be long texts).
std::string Around(const std::string& out, std::size_t at, std::size_t before = 6000, std::size_t after = 6000) {
    if (at == std::string::npos) return "";
    std::string window = out.substr(at > before ? at - before : 0, before + after);
    std::istringstream in(window);
    std::string shown;
    for (std::string line; std::getline(in, line);) shown += line.substr(0, 400) + "\n";
    return shown;
}
std::string Tail(const std::string& out) { return Around(out, out.size() > 6000 ? out.size() - 6000 : 0); }

// Runs the client as ClientRun does, and once the game says it is done stops it as a person
// would (the stop signal ends the frame loop between frames): the frames left over would only
// repaint an empty scene. The client's exit status.
int RunUntilDone(const clienttest::ClientRun& run, const std::string& arguments, int timeoutSeconds) {
    timeoutSeconds *= clienttest::kTimeFactor;
    const std::string command = "cd '" + run.dir.string() + "' && { timeout " + std::to_string(timeoutSeconds) + " '" +
                                std::string(HOST_BINARY_DIR) + "/bin/client' " + arguments +
                                " > out.txt 2>&1 & pid=$!; "
                                "while kill -0 $pid 2> /dev/null; do "
                                "if grep -q '^\\[content sweep\\] done' out.txt; then kill -TERM $pid 2> /dev/null; break; fi; "
                                "sleep 1; done; wait $pid; }";
    return std::system(command.c_str());
}

class ContentSweep : public ::testing::TestWithParam<int> {};

TEST_P(ContentSweep, EveryRegisteredFieldTakesOddContentWithoutACrash) {
    clienttest::ClientRun run("content_sweep_" + std::to_string(GetParam()));
    const json listing = Listing(run);
    ASSERT_TRUE(listing.is_object() && listing.contains("components") && listing.contains("data"));
    ASSERT_GT(listing["components"].size(), 300u) << "the client lists every type it registers";

    Game game = MakeGame(listing, GetParam());
    if (game.templates.empty() && !Only().empty()) GTEST_SKIP() << "no type of this shard is named " << Only();
    ASSERT_FALSE(game.templates.empty());
    for (const auto& [path, text] : game.files) run.Write(path, text);
    json bundle = json::array();
    for (const auto& [path, text] : game.files)
        if (path.find(".sprite.json") == std::string::npos) bundle.push_back(path);
    run.Write("bundles.json", json{{"bundles", {{"sweep/all", bundle}}}}.dump());
    std::string list = "SWEEP_CASES = {\n";
    for (const std::string& name : game.templates) list += "    \"" + name + "\",\n";
    list += "}\n";
    run.Write("Assets/Game/LuaBundle/lib/startup.lua", std::string(clienttest::kEachFrameLua) + list +
                                                           testsupport::ReadText(std::string(HOST_SOURCE_DIR) +
                                                                                 "/tests/app/client/contentsweep/runner.lua"));
    ASSERT_EQ(run.Pack(), 0) << run.Output("pack.txt");

    // A batch takes at most its load frames and its painted frames.
    const int batches = int(game.templates.size() + 9) / 10;
    const int frames = batches * 44 + 700;
    const int status = RunUntilDone(run, "--frames " + std::to_string(frames) + " --fps 1000 --development --load-asset sweep/all:note.txt",
                                    240 + int(game.templates.size()) / 2);
    const std::string out = run.Output();
    // SWEEP_KEEP=DIR keeps the run's folder (the packed game, the listing, the log) for a run by hand.
    if (const char* keep = std::getenv("SWEEP_KEEP"); keep && *keep) {
        const std::filesystem::path to = std::filesystem::path(keep) / run.dir.filename();
        std::filesystem::create_directories(to);
        std::filesystem::copy(run.dir, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    if (const char* verbose = std::getenv("SWEEP_VERBOSE"); verbose && *verbose) std::printf("%s\n", Around(out, 0, 0, out.size()).c_str());
    std::printf("[content sweep] shard %d: %d cases in %zu templates\n", GetParam(), game.cases, game.templates.size());
    EXPECT_EQ(status, 0) << Tail(out);
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << Around(out, out.find("Sanitizer"));
    // Each site once, with the cases placed before it.
    std::set<std::string> sites;
    for (const std::string& line : LinesWith(out, {"runtime error"}))
        if (sites.insert(line.substr(0, line.find(':', line.find(':') + 1))).second) ADD_FAILURE() << Around(out, out.find(line), 1200, 1500);
    std::set<std::string> thrown;
    for (const std::string& line : LinesWith(out, {"Exception: "}))
        if (thrown.insert(line).second) ADD_FAILURE() << "a frame step threw:\n" << Around(out, out.find(line), 1500, 300);
    const std::size_t done = out.find("[content sweep] done: ");
    ASSERT_NE(done, std::string::npos) << "the sweep did not finish\n" << Tail(out);
    int templates = 0, placed = 0, unplaced = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + done, "[content sweep] done: %d templates, %d placed, %d not placed", &templates, &placed, &unplaced), 3);
    EXPECT_EQ(unplaced, 0) << "every template places, whatever its fields hold";
    for (const std::string& line : LinesWith(out, {"[content sweep] not placed"})) ADD_FAILURE() << line;
    // Every refusal names the asset and the field.
    for (const std::string& line : LinesWith(out, {"could not be read", "has no field", "Failed to load asset", "is missing (is its bundle loaded?)"})) {
        // The library's unloadable asset, named by its own refusal.
        if (line.find("Failed to load asset assets/lib/broken.asset") != std::string::npos) continue;
        const bool namesAsset = line.find("assets/sweep/") != std::string::npos || line.find("(template ") != std::string::npos;
        const bool namesField = line.find("field") != std::string::npos;
        EXPECT_TRUE(namesAsset && namesField) << "a refusal that does not name its asset and field: " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentSweep, ::testing::Range(0, kShards));

} // namespace
