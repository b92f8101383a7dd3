/*
 * Builds a timeline from a JSON document. Read wraps ReadDocument, which reads the tracks
 * recursively through ReadTrack and then binds outputs to them by name. Custom track kinds and
 * clip types come from two tables that must be filled before a document using them is read. The
 * first mistake ends the reading: a helper writes the error and returns false, each caller passes
 * that on, and Read destroys the animation clips made so far.
 */
#include "platform/engine/animation/TimelineAsset.h"

#include <algorithm>
#include <map>

#include "platform/engine/assets/AssetBundle.h"

namespace Zemble {

namespace {

using nlohmann::json;

// Ties a track kind to the one clip type its clips may carry.
struct TrackKind {
    std::string clipType;
    TimelineAsset::TrackFactory factory;
};

std::map<std::string, TrackKind, std::less<>>& TrackKinds() {
    // Created on first use and never destroyed, so static initializers in other files can register
    // in any order.
    static auto& kinds = *new std::map<std::string, TrackKind, std::less<>>;
    return kinds;
}

std::map<std::string, TimelineAsset::ClipReader, std::less<>>& ClipTypes() {
    static auto& types = *new std::map<std::string, TimelineAsset::ClipReader, std::less<>>;
    return types;
}

// Groups nest; a document nesting deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 32;

// Animation clips made while reading, destroyed again when the document is refused.
std::vector<AnimationClip*>* gMadeClips = nullptr;

// A missing key succeeds and leaves out as the caller set it, which is how defaults work: a curve
// without "componentType" keeps "Transform". A key that is present with another type, null
// included, is an error.
bool ReadString(const json& object, const char* key, std::string& out, std::string& error, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) {
        error = where + ": \"" + key + "\" is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Follows the same rule for missing keys. Whole numbers are accepted too, so 2 reads as 2.0.
bool ReadNumber(const json& object, const char* key, double& out, std::string& error, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) {
        error = where + ": \"" + key + "\" is not a number";
        return false;
    }
    out = it->get<double>();
    return true;
}

// May leave the clip with some of its curves when it fails; the caller then refuses the whole
// document.
bool ReadCurves(const json& clipJson, AnimationClip& clip, std::string& error, const std::string& where) {
    auto it = clipJson.find("curves");
    if (it == clipJson.end()) return true;
    if (!it->is_array()) {
        error = where + ": \"curves\" is not a list";
        return false;
    }
    for (const auto& c : *it) {
        if (!c.is_object()) {
            error = where + ": a curve is not an object";
            return false;
        }
        std::string path, property, type = "Transform";
        if (!ReadString(c, "path", path, error, where) || !ReadString(c, "property", property, error, where) ||
            !ReadString(c, "componentType", type, error, where))
            return false;
        if (property.empty()) {
            error = where + ": a curve has no property";
            return false;
        }
        // A curve without "keys" is still set, with an empty key list.
        std::vector<Keyframe> keys;
        auto k = c.find("keys");
        if (k != c.end()) {
            if (!k->is_array()) {
                error = where + ": \"keys\" of " + property + " is not a list";
                return false;
            }
            for (const auto& key : *k) {
                // Size and types are checked first because get on a value of the wrong type
                // throws. [0.5, 3] gives value 3 at time 0.5; [0.5, 3, 0, 1] adds an in tangent of
                // 0 and an out tangent of 1.
                bool ok = key.is_array() && (key.size() == 2 || key.size() == 4) &&
                          std::all_of(key.begin(), key.end(), [](const json& n) { return n.is_number(); });
                if (!ok) {
                    error = where + ": a key of " + property + " is not [time, value] or [time, value, in, out]";
                    return false;
                }
                Keyframe f(key[0].get<float>(), key[1].get<float>());
                if (key.size() == 4) {
                    f.inTangent = key[2].get<float>();
                    f.outTangent = key[3].get<float>();
                }
                keys.push_back(f);
            }
        }
        clip.SetCurve(path, type, property, AnimationCurve(std::move(keys)));
    }
    return true;
}

// On success out owns the track and made points to the same object. On failure out may hold a
// half-read track, which goes away with the caller's pointer.
bool ReadTrack(const json& t, TrackAsset*& made, std::unique_ptr<TrackAsset>& out, int depth, std::string& error) {
    if (!t.is_object()) {
        error = "a track is not an object";
        return false;
    }
    std::string kind, name;
    if (!ReadString(t, "type", kind, error, "track") || !ReadString(t, "name", name, error, "track")) return false;
    std::string where = "track \"" + name + "\"";
    // Stays null for the built-in kinds, which the clip type check below relies on. Built-in kinds
    // are tested first, so a registered kind with the same name is not reached.
    const TrackKind* custom = nullptr;
    if (kind == AnimationTrack::kKind) out = std::make_unique<AnimationTrack>();
    else if (kind == GroupTrack::kKind) out = std::make_unique<GroupTrack>();
    else if (kind == MarkerTrack::kKind) out = std::make_unique<MarkerTrack>();
    else if (auto it = TrackKinds().find(kind); it != TrackKinds().end()) {
        custom = &it->second;
        out = custom->factory();
    } else {
        error = "unknown track type \"" + kind + "\" (" + where + ")";
        return false;
    }
    out->name = name;
    made = out.get();
    if (auto m = t.find("muted"); m != t.end()) {
        if (!m->is_boolean()) {
            error = where + ": \"muted\" is not true or false";
            return false;
        }
        out->muted = m->get<bool>();
    }
    if (auto cs = t.find("clips"); cs != t.end()) {
        if (!cs->is_array()) {
            error = where + ": \"clips\" is not a list";
            return false;
        }
        for (const auto& c : *cs) {
            if (!c.is_object()) {
                error = where + ": a clip is not an object";
                return false;
            }
            std::string displayName;
            double start = 0, duration = 0;
            if (!ReadString(c, "displayName", displayName, error, where)) return false;
            std::string clipWhere = "clip \"" + displayName + "\" of " + where;
            if (!ReadNumber(c, "start", start, error, clipWhere) || !ReadNumber(c, "duration", duration, error, clipWhere))
                return false;
            if (duration < 0) {
                error = clipWhere + " has a negative duration";
                return false;
            }
            if (start < 0) {
                error = clipWhere + " starts before 0";
                return false;
            }
            TimelineClip& clip = out->AddClip();
            clip.displayName = displayName;
            clip.start = start;
            clip.duration = duration;
            if (kind == AnimationTrack::kKind) {
                auto* anim = Object::Create<AnimationClip>();
                // Recorded before the curves are read, since a bad curve refuses the document and
                // Read must still find this clip.
                if (gMadeClips) gMadeClips->push_back(anim);
                anim->SetName(displayName);
                anim->length = static_cast<float>(duration);
                clip.SetAnimationClip(anim);
                if (!ReadCurves(c, *anim, error, clipWhere)) return false;
                // An "asset" entry on an animation clip is not looked at.
                continue;
            }
            auto a = c.find("asset");
            // A clip without an asset is accepted; the director makes no node for it.
            if (a == c.end()) continue;
            std::string type;
            if (!a->is_object() || !ReadString(*a, "type", type, error, clipWhere)) {
                // ReadString is not called when "asset" is no object, so error is still empty and
                // is filled here. When ReadString failed, its own message is kept. This relies on
                // Read clearing error at the start.
                if (error.empty()) error = clipWhere + ": \"asset\" is not an object";
                return false;
            }
            auto reader = ClipTypes().find(type);
            if (reader == ClipTypes().end()) {
                error = "unknown clip type \"" + type + "\" (" + clipWhere + ")";
                return false;
            }
            // Group and marker tracks have no custom entry, so they refuse every clip asset. A
            // custom track takes only the type it was registered with.
            if (!custom || custom->clipType != type) {
                error = "clip type \"" + type + "\" does not belong on " + where;
                return false;
            }
            // Gives the reference below an object to bind to when "fields" is missing, so the
            // reader always gets an object.
            static const json kNoFields = json::object();
            auto f = a->find("fields");
            const json& fields = f == a->end() ? kNoFields : *f;
            if (!fields.is_object()) {
                error = clipWhere + ": \"fields\" is not an object";
                return false;
            }
            std::string fieldError;
            // A reader refuses the fields by returning null, with its reason in fieldError.
            auto asset = reader->second(fields, fieldError);
            if (!asset) {
                error = clipWhere + ": " + fieldError;
                return false;
            }
            clip.SetAsset(std::move(asset));
        }
    }
    if (auto ms = t.find("markers"); ms != t.end()) {
        if (!ms->is_array()) {
            error = where + ": \"markers\" is not a list";
            return false;
        }
        for (const auto& m : *ms) {
            // The type test must come first, as get would throw on a value that is not a number.
            if (!m.is_number() || m.get<double>() < 0) {
                error = where + ": a marker time is not a number of 0 or more";
                return false;
            }
            out->AddMarker(m.get<double>());
        }
    }
    if (auto ch = t.find("children"); ch != t.end()) {
        if (!ch->is_array()) {
            error = where + ": \"children\" is not a list";
            return false;
        }
        // Root tracks have depth 0. A track at depth 32 can still be read, but not if it has a
        // "children" list, even an empty one.
        if (depth >= kMaxDepth) {
            error = where + ": groups nest too deep";
            return false;
        }
        for (const auto& c : *ch) {
            std::unique_ptr<TrackAsset> child;
            TrackAsset* childMade = nullptr;
            if (!ReadTrack(c, childMade, child, depth + 1, error)) return false;
            out->AddChild(std::move(child));
        }
    }
    return true;
}

// Searches depth first, a track before its children and those before its next sibling. With
// duplicate names the first in that order is found.
TrackAsset* Find(const std::vector<std::unique_ptr<TrackAsset>>& tracks, std::string_view name) {
    for (auto& t : tracks) {
        if (t->name == name) return t.get();
        if (auto* found = Find(t->childTracks(), name)) return found;
    }
    return nullptr;
}

} // namespace

// Registering a kind again replaces its earlier entry.
void TimelineAsset::RegisterTrack(const std::string& kind, const std::string& clipType, TrackFactory factory) {
    TrackKinds()[kind] = {clipType, std::move(factory)};
}

void TimelineAsset::RegisterClip(const std::string& type, ClipReader reader) { ClipTypes()[type] = std::move(reader); }

TrackAsset& TimelineAsset::AddTrack(std::unique_ptr<TrackAsset> track) {
    tracks_.push_back(std::move(track));
    tracks_.back()->Adopt(this, nullptr);
    // The reference stays valid as more tracks are added, because the vector moves the pointers
    // and not the tracks.
    return *tracks_.back();
}

// Looks at root tracks only; a marker track inside a group is not found.
TrackAsset* TimelineAsset::markerTrack() const {
    for (auto& t : tracks_)
        if (t->kind() == MarkerTrack::kKind) return t.get();
    return nullptr;
}

// The latest end among the root tracks, or 0 when there are none.
double TimelineAsset::duration() const {
    double end = 0;
    for (auto& t : tracks_) end = std::max(end, t->End());
    return end;
}

// The animation clips are objects of their own, so they are destroyed here along with the
// timeline, at every nesting level and on muted tracks too.
void TimelineAsset::OnDestroyObject() {
    auto walk = [](auto& self, const std::vector<std::unique_ptr<TrackAsset>>& tracks) -> void {
        for (auto& t : tracks) {
            for (auto& c : t->clips())
                if (auto* anim = c->animationClip()) Object::DestroyImmediate(anim);
            self(self, t->childTracks());
        }
    };
    walk(walk, tracks_);
}

TrackAsset* TimelineAsset::FindTrack(std::string_view name) const { return Find(tracks_, name); }

TimelineAsset* TimelineAsset::Read(std::string_view text, const std::string& name, std::string& error) {
    error.clear();
    std::vector<AnimationClip*> made;
    // Points at a local list, so it has to be reset before this function returns.
    gMadeClips = &made;
    TimelineAsset* result = ReadDocument(text, name, error);
    gMadeClips = nullptr;
    if (!result)
        for (auto* clip : made) Object::DestroyImmediate(clip);
    return result;
}

TimelineAsset* TimelineAsset::ReadDocument(std::string_view text, const std::string& name, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "timeline \"" + name + "\" is not a JSON object";
        return nullptr;
    }
    auto timeline = std::make_unique<TimelineAsset>();
    timeline->SetName(name);
    if (auto ts = doc.find("tracks"); ts != doc.end()) {
        if (!ts->is_array()) {
            error = "\"tracks\" is not a list";
            return nullptr;
        }
        for (const auto& t : *ts) {
            std::unique_ptr<TrackAsset> track;
            TrackAsset* made = nullptr;
            if (!ReadTrack(t, made, track, 0, error)) return nullptr;
            timeline->AddTrack(std::move(track));
        }
    }
    // Read after the tracks, since outputs refer to them by name at any depth.
    if (auto os = doc.find("outputs"); os != doc.end()) {
        if (!os->is_array()) {
            error = "\"outputs\" is not a list";
            return nullptr;
        }
        for (const auto& o : *os) {
            if (!o.is_object()) {
                error = "an output is not an object";
                return nullptr;
            }
            std::string stream, trackName;
            if (!ReadString(o, "streamName", stream, error, "output") || !ReadString(o, "track", trackName, error, "output"))
                return nullptr;
            TrackAsset* track = nullptr;
            // Tells a missing key from an empty name. An output without "track" is added with a
            // null track, while one that names an unknown track refuses the document.
            if (o.contains("track")) {
                track = timeline->FindTrack(trackName);
                if (!track) {
                    error = "output \"" + stream + "\" binds to a missing track \"" + trackName + "\"";
                    return nullptr;
                }
            }
            timeline->AddOutput(stream, track);
        }
    }
    // Taken before the move, which leaves the unique_ptr null.
    TimelineAsset* raw = timeline.get();
    Object::Adopt(std::move(timeline));
    return raw;
}

bool TimelineAsset::RegisterAssetReader() {
    AssetBundle::RegisterAssetReader(kAssetType, [](const std::vector<uint8_t>& bytes, std::string& error) -> Object* {
        // The bundle names the asset once it is read.
        return Read(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), "timeline", error);
    });
    return true;
}

namespace {
// Its initializer registers the reader during static initialization; the value itself is not read.
[[maybe_unused]] const bool readerRegistered = TimelineAsset::RegisterAssetReader();
} // namespace

} // namespace Zemble
