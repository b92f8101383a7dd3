#pragma once
// Tracks of a timeline and their clips. A track is of a kind known by name ("AnimationTrack",
// "GroupTrack", "MarkerTrack" or a registered custom kind); a group holds child tracks; a
// marker track holds markers; the others hold clips.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Playable.h"
#include "platform/engine/core/Ref.h"

namespace Zemble {

class TimelineAsset;
class TrackAsset;

class TimelineClip {
public:
    std::string displayName;
    double start = 0;
    double duration = 0;
    double end() const { return start + duration; }
    // The clip's asset (null for a clip of an animation track).
    PlayableAsset* asset() const { return asset_.get(); }
    void SetAsset(std::unique_ptr<PlayableAsset> asset) { asset_ = std::move(asset); }
    // The animation a clip of an animation track plays.
    AnimationClip* animationClip() const { return animationClip_.get(); }
    void SetAnimationClip(AnimationClip* clip) { animationClip_ = Ref<AnimationClip>(clip); }
    // Whether the clip animates anything: its animation has curves (the document's "curves").
    bool hasCurves() const { return animationClip_ && !animationClip_->empty(); }
    TrackAsset* parentTrack() const { return parent_; }

private:
    friend class TrackAsset;
    std::unique_ptr<PlayableAsset> asset_;
    Ref<AnimationClip> animationClip_;
    TrackAsset* parent_ = nullptr;
};

class TrackAsset {
public:
    explicit TrackAsset(std::string kind) : kind_(std::move(kind)) {}
    virtual ~TrackAsset() = default;

    // The kind's name (the exact type).
    const std::string& kind() const { return kind_; }
    std::string name;
    bool muted = false;

    TimelineClip& AddClip();
    const std::vector<std::unique_ptr<TimelineClip>>& clips() const { return clips_; }
    TrackAsset& AddChild(std::unique_ptr<TrackAsset> child);
    const std::vector<std::unique_ptr<TrackAsset>>& childTracks() const { return children_; }
    Marker& AddMarker(double time);
    const std::vector<std::unique_ptr<Marker>>& markers() const { return markers_; }

    TrackAsset* parent() const { return parent_; }
    TimelineAsset* timelineAsset() const { return timeline_; }
    // End of the last clip or marker, of this track and its children.
    double End() const;

private:
    friend class TimelineAsset;
    void Adopt(TimelineAsset* timeline, TrackAsset* parent);
    std::string kind_;
    std::vector<std::unique_ptr<TimelineClip>> clips_;
    std::vector<std::unique_ptr<TrackAsset>> children_;
    std::vector<std::unique_ptr<Marker>> markers_;
    TrackAsset* parent_ = nullptr;
    TimelineAsset* timeline_ = nullptr;
};

// The engine's animation track: its clips sample their animation onto the bound object.
class AnimationTrack : public TrackAsset {
public:
    static constexpr const char* kKind = "AnimationTrack";
    AnimationTrack() : TrackAsset(kKind) {}
};

class GroupTrack : public TrackAsset {
public:
    static constexpr const char* kKind = "GroupTrack";
    GroupTrack() : TrackAsset(kKind) {}
};

class MarkerTrack : public TrackAsset {
public:
    static constexpr const char* kKind = "MarkerTrack";
    MarkerTrack() : TrackAsset(kKind) {}
};

} // namespace Zemble
