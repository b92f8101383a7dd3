#pragma once
// PlayableDirector: the component that plays a timeline on its game object.
//
// Play builds the graph from the tracks that are not muted (a muted group mutes its
// children): every clip gets its behaviour, which hears graph start, behaviour play (its clip
// becomes active), prepare frame (each frame while active, with the frame time), behaviour
// pause (its clip ends, or the director pauses or stops) and graph stop. Clips of animation
// tracks sample their curves onto the object bound to their track. A marker passed notifies
// the notification receivers on the director's object. The director advances in the frame's
// animation pass; at the end of the timeline it stops, so isPlaying() reads false from the
// frame that reached the end. Play after Pause goes on from the time reached.
//
// Templates hand a director its timeline ("playableAsset") and the scene objects its clips
// name ("exposedReferences": [{"exposedName": "Flyer", "value": {"path": "Flyer"}}]).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/Playable.h"
#include "platform/engine/animation/TimelineAsset.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/ComponentRegistry.h"

namespace Zemble {

// One entry of a director's reference table, as templates store it.
struct ExposedReferenceValue {
    std::string exposedName;
    Ref<Object> value;
};
ZEMBLE_RECORD(ExposedReferenceValue, ZEMBLE_MEMBER(exposedName), ZEMBLE_MEMBER(value))

enum class PlayState { Paused = 0, Playing = 1 };

class PlayableDirector : public Behaviour, public IExposedPropertyTable {
    ZEMBLE_COMPONENT(PlayableDirector, Behaviour)
public:
    ~PlayableDirector() override;

    TimelineAsset* playableAsset() const { return asset_.get(); }
    // A new asset stops what plays.
    void SetPlayableAsset(TimelineAsset* asset);

    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }
    void Play();
    void Pause();
    void Stop();
    double time = 0;
    // Of the asset, 0 without one.
    double duration() const { return asset_ ? asset_->duration() : 0; }

    void SetGenericBinding(const TrackAsset* track, Object* value);
    Object* GetGenericBinding(const TrackAsset* track) const;
    Object* GetReferenceValue(const std::string& name) const override;
    void SetReferenceValue(const std::string& name, Object* value) override;
    void ClearReferenceValue(const std::string& name) { references_.erase(name); }
    // The whole table, by name; setting it replaces every entry (an empty name is skipped).
    std::vector<ExposedReferenceValue> exposedReferences() const;
    void SetExposedReferences(std::vector<ExposedReferenceValue> entries);

    // Advances a playing director by dt (the animation pass calls it each frame).
    void Evaluate(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ClipNode {
        TimelineClip* clip = nullptr;
        TrackAsset* track = nullptr;
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool active = false;
    };
    void BuildGraph();
    void DestroyGraph();
    void NotifyMarkers(const std::vector<std::unique_ptr<TrackAsset>>& tracks, double from, double to);

    Ref<TimelineAsset> asset_;
    PlayState state_ = PlayState::Paused;
    std::map<const TrackAsset*, Ref<Object>> bindings_;
    std::map<std::string, Ref<Object>> references_;
    std::unique_ptr<PlayableGraph> graph_;
    std::vector<ClipNode> nodes_;
    int phaseHandle_ = 0;
};

} // namespace Zemble
