/*
 * Turns the JSON fields of a fly clip into an asset, and the asset into the behaviour that flies.
 * Read starts from an asset with default values and overwrites only the fields present, so a
 * missing field is no error while a malformed one fails the whole read. CreatePlayable later
 * resolves the reference names through the graph and hands the settings to a new FlyCgBhv.
 */
#include "scene/FlyCgAsset.h"

#include "scene/FlyCgBhv.h"

namespace Takrel {

namespace {

using nlohmann::json;

// True means "absent or well formed". Keys are gathered in a local list first, so on an error
// `out` keeps its earlier curve. [[0, 0], [1, 2]] gives two keys; an empty list replaces the
// default curve with one that has no keys.
bool ReadCurve(const json& fields, const char* key, std::shared_ptr<Zemble::AnimationCurve>& out, std::string& error) {
    auto it = fields.find(key);
    if (it == fields.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is not a list of keys";
        return false;
    }
    std::vector<Zemble::Keyframe> keys;
    for (const auto& k : *it) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            error = std::string("a key of \"") + key + "\" is not [time, value]";
            return false;
        }
        keys.emplace_back(k[0].get<float>(), k[1].get<float>());
    }
    out = std::make_shared<Zemble::AnimationCurve>(std::move(keys));
    return true;
}

bool ReadName(const json& fields, const char* key, std::string& out, std::string& error) {
    auto it = fields.find(key);
    if (it == fields.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" is not a reference name";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

std::unique_ptr<Zemble::PlayableBehaviour> FlyCgAsset::CreatePlayable(Zemble::PlayableGraph& graph, Zemble::GameObject*) {
    auto b = std::make_unique<FlyCgBhv>();
    auto* resolver = graph.GetResolver();
    b->flyer = Zemble::Ref<Zemble::GameObject>(go.Resolve(resolver));
    b->follower = Zemble::Ref<Zemble::GameObject>(go2.Resolve(resolver));
    b->targetPoint = pos;
    // The curves are shared with the asset, not copied, so a change to a curve's keys would reach
    // both.
    b->curveX = elasticX;
    b->curveY = elasticY;
    b->curveZ = elasticZ;
    // With 0 the behaviour skips the elastic phase and heads straight for the target.
    b->elasticTime = totalTime;
    return b;
}

std::unique_ptr<Zemble::PlayableAsset> FlyCgAsset::Read(const json& fields, std::string& error) {
    auto a = std::make_unique<FlyCgAsset>();
    // The || chain stops at the first failure, so `error` describes that field, and the
    // half-filled asset is freed on return.
    if (!ReadName(fields, "go", a->go.exposedName, error) || !ReadName(fields, "go2", a->go2.exposedName, error) ||
        !ReadName(fields, "track", a->track.exposedName, error))
        return nullptr;
    if (auto p = fields.find("pos"); p != fields.end()) {
        // The size is tested before the elements, since indexing a const JSON array past its end
        // is undefined.
        if (!p->is_array() || p->size() != 3 || !(*p)[0].is_number() || !(*p)[1].is_number() || !(*p)[2].is_number()) {
            error = "\"pos\" is not [x, y, z]";
            return nullptr;
        }
        a->pos = Zemble::Vector3((*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>());
    }
    if (!ReadCurve(fields, "elasticX", a->elasticX, error) || !ReadCurve(fields, "elasticY", a->elasticY, error) ||
        !ReadCurve(fields, "elasticZ", a->elasticZ, error))
        return nullptr;
    if (auto t = fields.find("totalTime"); t != fields.end()) {
        if (!t->is_number()) {
            error = "\"totalTime\" is not a number";
            return nullptr;
        }
        a->totalTime = t->get<float>();
    }
    return a;
}

} // namespace Takrel
