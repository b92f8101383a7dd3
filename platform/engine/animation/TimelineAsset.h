#pragma once
// TimelineAsset: a sequence of tracks played by a PlayableDirector, read from its JSON document:
//
//   {"tracks": [{"type": "AnimationTrack", "name": "Role", "muted": false,
//                "clips": [{"displayName": "Walk", "start": 0, "duration": 2,
//                           "curves": [{"path": "", "property": "localPosition.x",
//                                       "keys": [[0, 0], [2, 5]]}]}]},
//               {"type": "GroupTrack", "name": "Group", "children": [...]},
//               {"type": "MarkerTrack", "name": "Markers", "markers": [1.5, 4]},
//               {"type": "<custom kind>", "name": "Fly",
//                "clips": [{"start": 0, "duration": 3,
//                           "asset": {"type": "<clip type>", "fields": {...}}}]}],
//    "outputs": [{"streamName": "Role", "track": "Role"}]}
//
// Keys are [time, value] or [time, value, inTangent, outTangent]. An output names its track
// (searched depth first); without "track" its source is empty. Custom track kinds and clip
// types are registered by name. A clip of negative duration, an unknown track kind or clip
// type, a clip type its track does not take and an output naming a missing track refuse the
// document with an error naming it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/TrackAsset.h"
#include "platform/engine/core/Object.h"

namespace Zemble {

struct PlayableBinding {
    std::string streamName;
    TrackAsset* sourceObject = nullptr;
};

class TimelineAsset : public Object {
public:
    static constexpr const char* kAssetType = "TimelineAsset";
    std::string TypeName() const override { return kAssetType; }

    using TrackFactory = std::function<std::unique_ptr<TrackAsset>()>;
    // Reads a clip asset's fields; null with `error` set when they do not fit.
    using ClipReader = std::function<std::unique_ptr<PlayableAsset>(const nlohmann::json& fields, std::string& error)>;
    // A custom track kind whose clips carry assets of `clipType`.
    static void RegisterTrack(const std::string& kind, const std::string& clipType, TrackFactory factory);
    static void RegisterClip(const std::string& type, ClipReader reader);

    // A new timeline named `name`, or null with `error` set.
    static TimelineAsset* Read(std::string_view text, const std::string& name, std::string& error);
    // Bundles carry timelines as documents (".playable"); registered from the start.
    static bool RegisterAssetReader();

    TrackAsset& AddTrack(std::unique_ptr<TrackAsset> track);
    const std::vector<std::unique_ptr<TrackAsset>>& GetRootTracks() const { return tracks_; }
    void AddOutput(std::string streamName, TrackAsset* track) { outputs_.push_back({std::move(streamName), track}); }
    const std::vector<PlayableBinding>& outputs() const { return outputs_; }
    // The first top-level marker track, or null.
    TrackAsset* markerTrack() const;
    // End of the last clip or marker.
    double duration() const;
    // Depth-first search by name.
    TrackAsset* FindTrack(std::string_view name) const;

protected:
    // The animation clips the document made go with it.
    void OnDestroyObject() override;

private:
    static TimelineAsset* ReadDocument(std::string_view text, const std::string& name, std::string& error);
    std::vector<std::unique_ptr<TrackAsset>> tracks_;
    std::vector<PlayableBinding> outputs_;
};

} // namespace Zemble
