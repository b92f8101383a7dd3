/*
 * Turns JSON text into Mesh objects and refuses damaged input instead of repairing it. Read and
 * ReadSet parse the text and pass each mesh's JSON object to Build, which feeds the mesh in the
 * order its setters need: index format, vertices, other channels, sub-meshes, indices, bounds. The
 * helpers report damage by throwing ReadError, which the two entry points turn into the error
 * string. Meshes stay in unique_ptrs until all of the input has been read and only then go to
 * Object::Adopt, so a failure frees them.
 */
#include "platform/engine/assets/MeshJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <set>
#include <stdexcept>

#include "platform/engine/assets/Mesh.h"
#include "platform/engine/base/Debug.h"

namespace Zemble {

namespace {

using json = nlohmann::json;

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Caps each per-vertex list at 16,777,216 entries. This also keeps vertex numbers within an int,
// which Indices relies on when it narrows them.
constexpr size_t kMaxVertices = size_t(1) << 24;

// The length must match exactly, so the make functions can read v[0] to v[n - 1] without a check
// of their own.
std::vector<float> Numbers(const json& v, size_t n, const char* what) {
    if (!v.is_array() || v.size() != n) throw ReadError(std::string(what) + " entries must be lists of " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (const auto& x : v) {
        if (!x.is_number()) throw ReadError(std::string(what) + " entries must be numbers");
        float f = x.get<float>();
        // 1e39 is a valid JSON number but too large for a float; as infinity it would spread into
        // the bounds.
        if (!std::isfinite(f)) throw ReadError(std::string(what) + " entries must be finite");
        out.push_back(f);
    }
    return out;
}

// A missing key gives an empty list, which makes the channels optional. A key that is present must
// have the expected number of entries: 2 normals for 3 vertices are refused. Passing size_t(-1)
// turns that check off, as for the vertices, whose count is what the other lists are measured by.
template <class T, class Make>
std::vector<T> List(const json& doc, const char* key, size_t n, size_t expected, Make make) {
    std::vector<T> out;
    auto it = doc.find(key);
    if (it == doc.end()) return out;
    if (!it->is_array()) throw ReadError(std::string(key) + " must be a list");
    if (expected != size_t(-1) && it->size() != expected)
        throw ReadError(std::string(key) + " has " + std::to_string(it->size()) + " entries for " + std::to_string(expected) + " vertices");
    if (it->size() > kMaxVertices) throw ReadError(std::string(key) + " has too many entries");
    out.reserve(it->size());
    for (const auto& v : *it) out.push_back(make(Numbers(v, n, key)));
    return out;
}

std::vector<int> Indices(const json& v, size_t vertices, bool wide) {
    if (!v.is_array()) throw ReadError("indices must be a list");
    std::vector<int> out;
    out.reserve(v.size());
    for (const auto& x : v) {
        // 3.0 is refused as well, because the parser stores it as a floating-point number.
        if (!x.is_number_integer()) throw ReadError("indices must be integers");
        int64_t i = x.get<int64_t>();
        // An unsigned value beyond the int64_t range turns negative in the conversion, so the sign
        // test catches it too.
        if (i < 0 || uint64_t(i) >= vertices) throw ReadError("index " + std::to_string(i) + " names no vertex");
        if (!wide && i > 65535) throw ReadError("index " + std::to_string(i) + " does not fit 16-bit indices");
        out.push_back(int(i));
    }
    return out;
}

// Names must match exactly, including case, so a lower-case "triangles" is unknown.
MeshTopology Topology(const json& v) {
    static const std::pair<const char*, MeshTopology> names[] = {{"Triangles", MeshTopology::Triangles}, {"Quads", MeshTopology::Quads},
                                                                 {"Lines", MeshTopology::Lines}, {"LineStrip", MeshTopology::LineStrip},
                                                                 {"Points", MeshTopology::Points}};
    if (!v.is_string()) throw ReadError("topology must be a name");
    for (auto& [name, t] : names)
        if (v == name) return t;
    throw ReadError("topology \"" + v.get<std::string>() + "\" is unknown");
}

// One mesh from its document; ReadError or a JSON error when it is damaged.
std::unique_ptr<Mesh> Build(const json& doc, const std::string& name) {
    auto mesh = std::make_unique<Mesh>();
    mesh->SetName(name);
    bool wide = false;
    if (auto it = doc.find("indexFormat"); it != doc.end()) {
        if (*it == 16) wide = false;
        else if (*it == 32) wide = true;
        else throw ReadError("indexFormat must be 16 or 32");
    }
    // Has to precede the indices: a new mesh starts with 16-bit ones, and SetIndices would log and
    // drop a list containing 70000.
    mesh->SetIndexFormat(wide ? IndexFormat::UInt32 : IndexFormat::UInt16);
    auto vertices = List<Vector3>(doc, "vertices", 3, size_t(-1), [](auto v) { return Vector3(v[0], v[1], v[2]); });
    // Later lists and indices are checked against this count. Without a vertices key it is 0, so
    // any index is refused.
    size_t n = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(List<Vector3>(doc, "normals", 3, n, [](auto v) { return Vector3(v[0], v[1], v[2]); }));
    mesh->SetTangents(List<Vector4>(doc, "tangents", 4, n, [](auto v) { return Vector4(v[0], v[1], v[2], v[3]); }));
    const char* uvKeys[] = {"uv", "uv2", "uv3", "uv4"};
    for (int c = 0; c < 4; ++c) {
        auto uvs = List<Vector2>(doc, uvKeys[c], 2, n, [](auto v) { return Vector2(v[0], v[1]); });
        if (!uvs.empty()) mesh->SetUVs(c, std::move(uvs));
    }
    if (doc.contains("colors") && doc.contains("colors32")) throw ReadError("give colors or colors32, not both");
    auto colors = List<Color>(doc, "colors", 4, n, [](auto v) { return Color(v[0], v[1], v[2], v[3]); });
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    auto bytes = List<Color32>(doc, "colors32", 4, n, [](auto v) {
        // Floats hold 0 to 255 exactly, so the floor test spots fractions such as 12.5. The range
        // test must come before the uint8_t casts below.
        for (float f : v)
            if (f < 0 || f > 255 || f != std::floor(f)) throw ReadError("colors32 entries must be integers 0..255");
        return Color32(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]));
    });
    // Skipped when empty, since assigning an empty span would wipe the colours just set from the
    // colors key.
    if (!bytes.empty()) mesh->SetColors(std::span<const Color32>(bytes));

    struct Sub {
        MeshTopology topology;
        std::vector<int> indices;
    };
    std::vector<Sub> subs;
    if (doc.contains("triangles") && doc.contains("submeshes")) throw ReadError("give triangles or submeshes, not both");
    if (auto it = doc.find("triangles"); it != doc.end()) subs.push_back({MeshTopology::Triangles, Indices(*it, n, wide)});
    if (auto it = doc.find("submeshes"); it != doc.end()) {
        if (!it->is_array() || it->empty() || it->size() > 1024) throw ReadError("submeshes must be a list of 1 to 1024 sub-meshes");
        for (const auto& s : *it) {
            if (!s.is_object()) throw ReadError("a sub-mesh must be an object");
            // The contains test guards the lookup, as operator[] on a const json needs the key to
            // exist.
            MeshTopology t = s.contains("topology") ? Topology(s["topology"]) : MeshTopology::Triangles;
            // A sub-mesh without indices still takes its place in the list, so the ones after it
            // keep their numbers.
            subs.push_back({t, s.contains("indices") ? Indices(s["indices"], n, wide) : std::vector<int>()});
        }
    }
    // A new mesh has one sub-mesh, so three entries add two more; SetIndices refuses a number that
    // does not exist yet. With no index data the initial empty sub-mesh stays.
    if (!subs.empty()) mesh->SetSubMeshCount(int(subs.size()));
    for (size_t i = 0; i < subs.size(); ++i) {
        size_t group = subs[i].topology == MeshTopology::Triangles ? 3 : subs[i].topology == MeshTopology::Quads ? 4
                       : subs[i].topology == MeshTopology::Lines ? 2 : 1;
        // SetIndices would only log an incomplete primitive and leave the sub-mesh empty; checking
        // here makes the whole read fail.
        if (subs[i].indices.size() % group) throw ReadError("sub-mesh " + std::to_string(i) + " has an incomplete primitive");
        mesh->SetIndices(std::move(subs[i].indices), subs[i].topology, int(i));
    }
    mesh->RecalculateBounds();
    return mesh;
}

constexpr size_t kMaxNamedMeshes = 4096;

} // namespace

Mesh* MeshJson::Read(std::string_view text, const std::string& name, std::string& error) {
    // The false argument turns parse exceptions off; a syntax error yields a discarded value,
    // tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "mesh JSON is not an object";
        return nullptr;
    }
    std::unique_ptr<Mesh> mesh;
    try {
        mesh = Build(doc, name);
    } catch (const ReadError& e) {
        error = e.what();
        return nullptr;
    } catch (const json::exception& e) {
        error = std::string("mesh JSON: ") + e.what();
        return nullptr;
    }
    // Taken before ownership passes to Object::Adopt; the returned pointer does not own the mesh.
    Mesh* raw = mesh.get();
    Object::Adopt(std::move(mesh));
    return raw;
}

std::vector<Mesh*> MeshJson::ReadSet(std::string_view text, std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "mesh set JSON is not an object";
        return {};
    }
    std::vector<std::unique_ptr<Mesh>> meshes;
    try {
        auto it = doc.find("meshes");
        if (it == doc.end() || !it->is_array() || it->empty() || it->size() > kMaxNamedMeshes)
            throw ReadError("meshes must be a list of 1 to " + std::to_string(kMaxNamedMeshes) + " meshes");
        std::set<std::string> names;
        for (const auto& entry : *it) {
            // The size of meshes doubles as the entry's position, because each earlier entry added
            // one mesh: a bad third entry is reported as mesh 2.
            if (!entry.is_object()) throw ReadError("mesh " + std::to_string(meshes.size()) + " is not an object");
            auto n = entry.find("name");
            if (n == entry.end() || !n->is_string() || n->get<std::string>().empty())
                throw ReadError("mesh " + std::to_string(meshes.size()) + " has no name");
            const std::string name = n->get<std::string>();
            if (!names.insert(name).second) throw ReadError("two meshes are named " + name);
            try {
                meshes.push_back(Build(entry, name));
            } catch (const ReadError& e) {
                // Adds the mesh name before the outer handler stores the text in error. JSON
                // library exceptions bypass this handler and get no name.
                throw ReadError("mesh " + name + ": " + e.what());
            }
        }
    } catch (const ReadError& e) {
        error = e.what();
        return {};
    } catch (const json::exception& e) {
        error = std::string("mesh set JSON: ") + e.what();
        return {};
    }
    // Only a whole set becomes engine objects: a damaged one leaves nothing behind.
    std::vector<Mesh*> out;
    for (auto& mesh : meshes) {
        out.push_back(mesh.get());
        Object::Adopt(std::move(mesh));
    }
    return out;
}

} // namespace Zemble
