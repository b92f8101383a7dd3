/*
 * Builds an animator controller from a JSON document and prepares what animators need to play it
 * quickly. FromJson reads parameters, clips and layers into plain local data, turning the names
 * that link them into indices, and creates engine objects only once the whole document has been
 * accepted. MakePlans then works out for each state how little an update has to test. A reader
 * registered at program start hands asset bytes to the same FromJson. The two lookups at the end
 * turn name hashes back into the indices that states, conditions and plans use.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <cmath>
#include <map>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/animation/StateMachineBehaviour.h"

namespace Zemble {

namespace {

using json = nlohmann::json;

// Thrown for a document that parses as JSON but breaks the controller's rules. It does not derive
// from std::exception, so FromJson catches it by its own type. The reading helpers below must
// therefore run inside FromJson's try block.
struct Refused {
    std::string message;
};

// Being noreturn, it can end a function that must return a value, as in findParameter, and code
// after a failed check can rely on the check having held.
[[noreturn]] void Refuse(const std::string& field, const std::string& why) { throw Refused{field + ": " + why}; }

// For required members of any type. The result refers into the document, so it is valid only while
// the document lives.
const json& Member(const json& object, const char* key, const std::string& path) {
    if (!object.is_object()) Refuse(path, "expected an object");
    auto it = object.find(key);
    if (it == object.end()) Refuse(path + "." + key, "missing");
    return *it;
}

// A null fallback makes the member required. The fallback stands in only for an absent member: one
// that is present but empty comes back as "", and one of another type is refused even when a
// fallback is given. Callers check first that the value is an object, since find() on anything
// else just reports the member as absent.
std::string String(const json& object, const char* key, const std::string& path, const char* fallback = nullptr) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (fallback) return fallback;
        Refuse(path + "." + key, "missing");
    }
    if (!it->is_string()) Refuse(path + "." + key, "expected a string");
    return it->get<std::string>();
}

float Number(const json& object, const char* key, const std::string& path, float fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Refuse(path + "." + key, "expected a number");
    // A number can be finite in the document and still too large for a float: 1e39 parses as a
    // double but becomes infinity here, so the check has to come after the conversion.
    float v = it->get<float>();
    if (!std::isfinite(v)) Refuse(path + "." + key, "not a finite number");
    return v;
}

bool Boolean(const json& object, const char* key, const std::string& path, bool fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Refuse(path + "." + key, "expected true or false");
    return it->get<bool>();
}

// A missing array reads as an empty one. That one is static because the function returns a
// reference; the other results refer into the document.
const json& Array(const json& object, const char* key, const std::string& path) {
    static const json empty = json::array();
    auto it = object.find(key);
    if (it == object.end()) return empty;
    if (!it->is_array()) Refuse(path + "." + key, "expected an array");
    return *it;
}

// Names must match exactly, including case: "greater" is refused.
AnimatorConditionMode ModeOf(const std::string& name, const std::string& path) {
    static const std::map<std::string, AnimatorConditionMode> modes = {
        {"If", AnimatorConditionMode::If},         {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals}, {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    auto it = modes.find(name);
    if (it == modes.end()) Refuse(path, "unknown condition mode \"" + name + "\"");
    return it->second;
}

// What the document says about a clip, held until the document is accepted and a real
// AnimationClip can be made from it.
struct ClipData {
    std::string name;
    float length = 0;
    bool loop = false;
};

} // namespace

// On failure returns null with the reason in `error`, and no controller or clip has been created.
// On success `error` is left as it was.
AnimatorController* AnimatorController::FromJson(std::string_view text, std::string& error) {
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    std::vector<ClipData> clips;
    // For each state (layer, state) the clip it names, as an index into `clips`.
    std::vector<std::vector<int>> stateClips;
    try {
        json doc = json::parse(text);
        if (!doc.is_object()) Refuse("document", "expected an object");

        // Parameters and clips are read before layers, because states and conditions are resolved
        // against them by name as they are read. Their order in the document does not matter.
        const json& params = Array(doc, "parameters", "document");
        for (std::size_t i = 0; i < params.size(); ++i) {
            std::string path = "parameters[" + std::to_string(i) + "]";
            const json& p = params[i];
            if (!p.is_object()) Refuse(path, "expected an object");
            AnimatorControllerParameter param;
            param.name = String(p, "name", path);
            param.nameHash = Animator::StringToHash(param.name);
            const json& type = Member(p, "type", path);
            if (!type.is_number_integer()) Refuse(path + ".type", "expected 1, 3, 4 or 9");
            int t = type.get<int>();
            if (t != 1 && t != 3 && t != 4 && t != 9) Refuse(path + ".type", "unknown parameter type " + std::to_string(t));
            param.type = static_cast<AnimatorControllerParameterType>(t);
            // The parameter's type decides how the default is read. Int takes only whole numbers,
            // so 3.0 is refused, while the types left to the last case take true or false.
            auto def = p.find("default");
            if (def != p.end()) {
                switch (param.type) {
                case AnimatorControllerParameterType::Float: param.defaultFloat = Number(p, "default", path, 0); break;
                case AnimatorControllerParameterType::Int:
                    if (!def->is_number_integer()) Refuse(path + ".default", "expected a whole number");
                    param.defaultInt = def->get<int>();
                    break;
                default: param.defaultBool = Boolean(p, "default", path, false); break;
                }
            }
            // Names must be unique because speed parameters and conditions refer to parameters by
            // name.
            for (const auto& other : parameters)
                if (other.name == param.name) Refuse(path + ".name", "a second parameter named \"" + param.name + "\"");
            parameters.push_back(std::move(param));
        }
        // Returns the position in `parameters`. The vector later moves into the controller with
        // its order unchanged, so indices stored in states and conditions stay right.
        auto findParameter = [&](const std::string& name, const std::string& path) {
            for (std::size_t i = 0; i < parameters.size(); ++i)
                if (parameters[i].name == name) return static_cast<int>(i);
            Refuse(path, "unknown parameter \"" + name + "\"");
        };

        const json& clipDocs = Array(doc, "clips", "document");
        for (std::size_t i = 0; i < clipDocs.size(); ++i) {
            std::string path = "clips[" + std::to_string(i) + "]";
            if (!clipDocs[i].is_object()) Refuse(path, "expected an object");
            ClipData clip;
            clip.name = String(clipDocs[i], "name", path);
            // A length of 0, which is also the default, is accepted. The animator's state info
            // then gives 1 s, as for a state without a clip.
            clip.length = Number(clipDocs[i], "length", path, 0);
            if (clip.length < 0) Refuse(path + ".length", "below 0");
            clip.loop = Boolean(clipDocs[i], "loop", path, false);
            clips.push_back(std::move(clip));
        }

        const json& layerDocs = Array(doc, "layers", "document");
        if (layerDocs.empty()) Refuse("layers", "a controller needs at least one layer");
        for (std::size_t li = 0; li < layerDocs.size(); ++li) {
            std::string lpath = "layers[" + std::to_string(li) + "]";
            const json& l = layerDocs[li];
            if (!l.is_object()) Refuse(lpath, "expected an object");
            AnimatorControllerLayer layer;
            // Only the first layer may leave out its name. For later ones the fallback is "",
            // which the next check refuses, as it does an empty name written out in any layer.
            layer.name = String(l, "name", lpath, li == 0 ? "Base Layer" : "");
            if (layer.name.empty()) Refuse(lpath + ".name", "missing");
            // The first layer has full weight whatever the document says; its "weight" is not even
            // read. Other layers start at 0 unless given one.
            layer.defaultWeight = li == 0 ? 1.0f : Number(l, "weight", lpath, 0.0f);
            const json& stateDocs = Array(l, "states", lpath);
            std::vector<int> clipOfState;
            for (std::size_t si = 0; si < stateDocs.size(); ++si) {
                std::string spath = lpath + ".states[" + std::to_string(si) + "]";
                const json& s = stateDocs[si];
                if (!s.is_object()) Refuse(spath, "expected an object");
                AnimatorState state;
                state.name = String(s, "name", spath);
                for (const auto& other : layer.states)
                    if (other.name == state.name) Refuse(spath + ".name", "a second state named \"" + state.name + "\"");
                state.nameHash = Animator::StringToHash(state.name);
                // The layer's name is part of this hash, so it must be settled before the states
                // are read. State "Idle" in "Base Layer" hashes "Base Layer.Idle".
                state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
                state.tag = String(s, "tag", spath, "");
                state.tagHash = Animator::StringToHash(state.tag);
                state.speed = Number(s, "speed", spath, 1.0f);
                std::string clipName = String(s, "clip", spath, "");
                // -1 marks a state without a clip. An entry is pushed for every state, so
                // clipOfState keeps the same indices as layer.states.
                int clipIndex = -1;
                if (!clipName.empty()) {
                    for (std::size_t ci = 0; ci < clips.size(); ++ci)
                        if (clips[ci].name == clipName) clipIndex = static_cast<int>(ci);
                    if (clipIndex < 0) Refuse(spath + ".clip", "unknown clip \"" + clipName + "\"");
                }
                clipOfState.push_back(clipIndex);
                std::string speedParam = String(s, "speedParameter", spath, "");
                if (!speedParam.empty()) {
                    state.speedParameter = findParameter(speedParam, spath + ".speedParameter");
                    // The multiplier scales the state's playback speed, so only a Float parameter
                    // is accepted.
                    if (parameters[state.speedParameter].type != AnimatorControllerParameterType::Float)
                        Refuse(spath + ".speedParameter", "\"" + speedParam + "\" is not a Float parameter");
                }
                const json& behaviours = Array(s, "behaviours", spath);
                for (std::size_t bi = 0; bi < behaviours.size(); ++bi) {
                    std::string bpath = spath + ".behaviours[" + std::to_string(bi) + "]";
                    if (!behaviours[bi].is_object()) Refuse(bpath, "expected an object");
                    AnimatorBehaviourData data;
                    data.type = String(behaviours[bi], "type", bpath);
                    if (!StateMachineBehaviour::IsRegistered(data.type))
                        Refuse(bpath + ".type", "unknown behaviour type \"" + data.type + "\"");
                    // Absent fields become an empty object, so the behaviour is given an object to
                    // read in either case.
                    data.fields = behaviours[bi].value("fields", json::object());
                    if (!data.fields.is_object()) Refuse(bpath + ".fields", "expected an object");
                    // Read once here so a document the behaviour cannot take is refused at load.
                    try {
                        StateMachineBehaviour::Create(data.type)->ReadFields(data.fields);
                    } catch (const std::exception& e) {
                        Refuse(bpath + ".fields", e.what());
                    }
                    state.behaviours.push_back(std::move(data));
                }
                layer.states.push_back(std::move(state));
            }
            // Transitions name states, so they are read once every state of the layer is known.
            auto readTransitions = [&](const json& list, const std::string& path) {
                std::vector<AnimatorStateTransition> out;
                for (std::size_t ti = 0; ti < list.size(); ++ti) {
                    std::string tpath = path + "[" + std::to_string(ti) + "]";
                    const json& t = list[ti];
                    if (!t.is_object()) Refuse(tpath, "expected an object");
                    AnimatorStateTransition transition;
                    std::string to = String(t, "to", tpath);
                    // State names are unique within the layer, so at most one matches. A
                    // transition cannot lead to another layer, but it may name the state it starts
                    // from.
                    transition.destination = -1;
                    for (std::size_t si = 0; si < layer.states.size(); ++si)
                        if (layer.states[si].name == to) transition.destination = static_cast<int>(si);
                    if (transition.destination < 0) Refuse(tpath + ".to", "unknown state \"" + to + "\"");
                    transition.hasExitTime = Boolean(t, "hasExitTime", tpath, false);
                    transition.exitTime = Number(t, "exitTime", tpath, 1.0f);
                    const json& conditions = Array(t, "conditions", tpath);
                    for (std::size_t ci = 0; ci < conditions.size(); ++ci) {
                        std::string cpath = tpath + ".conditions[" + std::to_string(ci) + "]";
                        const json& c = conditions[ci];
                        if (!c.is_object()) Refuse(cpath, "expected an object");
                        AnimatorCondition condition;
                        condition.mode = ModeOf(String(c, "mode", cpath), cpath + ".mode");
                        condition.parameter = findParameter(String(c, "parameter", cpath), cpath + ".parameter");
                        condition.threshold = Number(c, "threshold", cpath, 0.0f);
                        transition.conditions.push_back(condition);
                    }
                    out.push_back(std::move(transition));
                }
                return out;
            };
            // Each entry of stateDocs has added exactly one state or ended the load, so the same
            // index finds the state and its document.
            for (std::size_t si = 0; si < stateDocs.size(); ++si) {
                std::string spath = lpath + ".states[" + std::to_string(si) + "]";
                layer.states[si].transitions = readTransitions(Array(stateDocs[si], "transitions", spath), spath + ".transitions");
            }
            layer.anyStateTransitions = readTransitions(Array(l, "anyStateTransitions", lpath), lpath + ".anyStateTransitions");
            std::string defaultState = String(l, "defaultState", lpath, "");
            // This also rules out a layer without states, since no name could match. Every
            // accepted layer therefore has a defaultState that is a valid index.
            if (defaultState.empty()) Refuse(lpath + ".defaultState", "missing: a layer needs a default state");
            layer.defaultState = -1;
            for (std::size_t si = 0; si < layer.states.size(); ++si)
                if (layer.states[si].name == defaultState) layer.defaultState = static_cast<int>(si);
            if (layer.defaultState < 0) Refuse(lpath + ".defaultState", "unknown state \"" + defaultState + "\"");
            stateClips.push_back(std::move(clipOfState));
            layers.push_back(std::move(layer));
        }
    } catch (const Refused& r) {
        // The message carries the path to the offending value, for example: AnimatorController:
        // layers[0].states[1].clip: unknown clip "Run".
        error = "AnimatorController: " + r.message;
        return nullptr;
    } catch (const json::exception& e) {
        error = std::string("AnimatorController: malformed document: ") + e.what();
        return nullptr;
    }

    auto* controller = Object::Create<AnimatorController>();
    // Parallel to `clips`, so the indices in stateClips work here too. The states must take their
    // clips from it before it is moved into the controller, which leaves it empty.
    std::vector<Ref<AnimationClip>> made;
    for (const ClipData& data : clips) {
        auto* clip = Object::Create<AnimationClip>();
        clip->SetName(data.name);
        clip->length = data.length;
        clip->isLooping = data.loop;
        made.emplace_back(clip);
    }
    for (std::size_t li = 0; li < layers.size(); ++li)
        for (std::size_t si = 0; si < layers[li].states.size(); ++si)
            if (int ci = stateClips[li][si]; ci >= 0) layers[li].states[si].clip = made[ci];
    controller->SetAnimationClips(std::move(made));
    controller->parameters_ = std::move(parameters);
    controller->layers_ = std::move(layers);
    // Must come last: the plans point into layers_ and depend on the number of parameters. Any
    // later change to either would need the plans made again.
    controller->MakePlans();
    return controller;
}

// Works out one plan per state, in layer order and then state order. A plan names a quick check
// only when the state has no behaviours and at most one transition of a simple form; the others
// keep the check they start with and are updated by the general walk.
void AnimatorController::MakePlans() {
    using Check = AnimatorStatePlan::Check;
    // Stands in for the life record of a missing clip, so plan.clip is never null. It is static
    // because plans keep its address.
    static const ObjectLife noClip;
    plans_.clear();
    planStart_.clear();
    for (const AnimatorControllerLayer& layer : layers_) {
        // Where the layer's plans begin in the flat plans_ list. With layers of 3 and 2 states the
        // starts are 0 and 3, and state 1 of the second layer has plan 4.
        planStart_.push_back(static_cast<int>(plans_.size()));
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            const AnimatorState& state = layer.states[si];
            AnimatorStatePlan& plan = plans_.emplace_back();
            plan.state = &state;
            plan.clip = state.clip.life() ? state.clip.life().get() : &noClip;
            plan.speed = state.speed;
            // Without a multiplier parameter this is the index just past the parameters, where the
            // animator keeps a 1. With 3 parameters that is index 3, so an update can multiply by
            // the value there without asking whether there is a parameter.
            plan.speedValue = state.speedParameter >= 0 ? state.speedParameter : static_cast<int>(parameters_.size());
            // The transitions an update of this state tests, in its order: the any-state ones
            // that lead elsewhere, then its own.
            const AnimatorStateTransition* only = nullptr;
            // Counts the candidates and remembers the first. `only` is meaningful only when the
            // count ends at 1. It points at the transition stored in the layer, not at a copy.
            int count = 0;
            auto consider = [&](const AnimatorStateTransition& t) {
                if (count++ == 0) only = &t;
            };
            // An any-state transition does not restart the state it leads to. If a layer has two,
            // to states 0 and 2, the plan of state 2 counts just the one to 0.
            for (const auto& t : layer.anyStateTransitions)
                if (t.destination != static_cast<int>(si)) consider(t);
            for (const auto& t : state.transitions) consider(t);
            // Behaviours must be called on every update, and with several transitions the first
            // that holds wins, which a plan with a single transition cannot express.
            if (!state.behaviours.empty() || count > 1) continue;  // the general walk
            if (count == 0) {
                plan.check = Check::None;
                continue;
            }
            plan.transition = only;
            // Two forms get a quick check: an exit time alone, or one condition alone. A
            // transition with both, with several conditions or with neither matches no branch, so
            // its state stays with the general walk although plan.transition is set.
            if (only->conditions.empty() && only->hasExitTime) {
                plan.check = Check::ExitTime;
                plan.threshold = only->exitTime;
            } else if (only->conditions.size() == 1 && !only->hasExitTime) {
                const AnimatorCondition& c = only->conditions.front();
                plan.parameter = c.parameter;
                plan.threshold = c.threshold;
                switch (c.mode) {
                case AnimatorConditionMode::If: plan.check = Check::If; break;
                case AnimatorConditionMode::IfNot: plan.check = Check::IfNot; break;
                case AnimatorConditionMode::Greater: plan.check = Check::Greater; break;
                case AnimatorConditionMode::Less: plan.check = Check::Less; break;
                case AnimatorConditionMode::Equals: plan.check = Check::Equals; break;
                case AnimatorConditionMode::NotEqual: plan.check = Check::NotEqual; break;
                }
            }
        }
    }
}

// The view is given the size explicitly because the bytes need not end in a zero. The returned
// true lets a static initialiser make the call.
bool AnimatorController::RegisterAssetReader() {
    AssetBundle::RegisterAssetReader(kAssetType, [](const std::vector<uint8_t>& bytes, std::string& error) -> Object* {
        return FromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    });
    return true;
}

namespace {
// Its initialisation does the registering; the value itself is not read. This can run before
// static objects of other source files are initialised, so RegisterAssetReader must not depend on
// those.
[[maybe_unused]] const bool readerRegistered = AnimatorController::RegisterAssetReader();
} // namespace

// Gives the index that conditions and speed parameters use, or -1 when there is none. Uniqueness
// is checked on names, not hashes, so if two names shared a hash the first parameter would be
// found.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Accepts the hash of the bare name or of the layer-qualified one: "Idle" and "Base Layer.Idle"
// find the same state. The result is an index within that layer, and -1 covers both an invalid
// layer and an unknown state.
int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const auto& states = layers_[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash || states[i].fullPathHash == nameHash) return static_cast<int>(i);
    return -1;
}

} // namespace Zemble
