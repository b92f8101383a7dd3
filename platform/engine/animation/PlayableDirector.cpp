/*
 * Turns a timeline's unmuted tracks into a flat list of clip nodes and drives their behaviours as
 * time advances. While enabled, the director is joined to the animation phase, whose callback runs
 * Evaluate; that does nothing until Play has built the graph. Each step moves the time, tells
 * behaviours that their clip began, goes on or ended, then notifies markers. Stop, a change of
 * asset and the end of the timeline tear the graph down, while Pause keeps it. Behaviours and
 * receivers may call back into the director, so graph and state are checked again after they run.
 */
#include "platform/engine/animation/PlayableDirector.h"

#include <algorithm>

#include "platform/engine/animation/AnimationPhase.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"

// The asset and the reference table are set through their setters, so a new asset written as a
// field also stops what plays.
ZEMBLE_REGISTER_COMPONENT(Zemble::PlayableDirector, ZEMBLE_FIELD(time),
                          ::Zemble::MakeAccessorField<Self, TimelineAsset*>("playableAsset", &Self::playableAsset,
                                                                             &Self::SetPlayableAsset),
                          ::Zemble::MakeAccessorField<Self, std::vector<ExposedReferenceValue>>(
                              "exposedReferences", &Self::exposedReferences, &Self::SetExposedReferences))

namespace Zemble {

IExposedPropertyTable* PlayableGraph::GetResolver() const { return director; }

namespace {

// Samples an animation-track clip onto the object bound to its track.
class AnimationClipBehaviour : public PlayableBehaviour {
public:
    AnimationClipBehaviour(PlayableDirector* director, const TrackAsset* track, const TimelineClip* clip)
        : director_(director), track_(track), clip_(clip) {}
    // Looks the binding up at every sample, so a rebound track takes effect during play. The clip
    // is sampled in its own time: timeline time 3.5 with a start of 3 samples at 0.5. An unbound
    // track does nothing.
    void Sample(double time) {
        AnimationClip* anim = clip_->animationClip();
        auto* target = dynamic_cast<GameObject*>(director_->GetGenericBinding(track_));
        if (anim && target) anim->SampleAnimation(target, static_cast<float>(time - clip_->start));
    }

private:
    PlayableDirector* director_;
    const TrackAsset* track_;
    const TimelineClip* clip_;
};

} // namespace

PlayableDirector::~PlayableDirector() {
    // The phase callback captures this, so it must not outlive the director.
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
}

void PlayableDirector::OnEnable() {
    // A handle of 0 means not joined; the test keeps a director from joining twice and being
    // advanced twice a frame.
    if (!phaseHandle_) phaseHandle_ = AnimationPhase::Join([this](float dt) { Evaluate(dt); });
}

void PlayableDirector::OnDisable() {
    if (phaseHandle_) AnimationPhase::Leave(phaseHandle_);
    phaseHandle_ = 0;
}

void PlayableDirector::SetPlayableAsset(TimelineAsset* asset) {
    if (asset == asset_.get()) return;
    // Must come before the swap: the nodes hold plain pointers to the old asset's tracks and
    // clips.
    Stop();
    asset_ = Ref<TimelineAsset>(asset);
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Object* value) {
    if (track) bindings_[track] = Ref<Object>(value);
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    auto it = bindings_.find(track);
    return it == bindings_.end() ? nullptr : it->second.get();
}

Object* PlayableDirector::GetReferenceValue(const std::string& name) const {
    auto it = references_.find(name);
    return it == references_.end() ? nullptr : it->second.get();
}

void PlayableDirector::SetReferenceValue(const std::string& name, Object* value) { references_[name] = Ref<Object>(value); }

std::vector<ExposedReferenceValue> PlayableDirector::exposedReferences() const {
    std::vector<ExposedReferenceValue> out;
    for (const auto& [name, value] : references_) out.push_back({name, value});
    return out;
}

void PlayableDirector::SetExposedReferences(std::vector<ExposedReferenceValue> entries) {
    references_.clear();
    // When a name occurs twice, the later entry wins.
    for (auto& e : entries)
        if (!e.exposedName.empty()) references_[e.exposedName] = std::move(e.value);
}

void PlayableDirector::BuildGraph() {
    graph_ = std::make_unique<PlayableGraph>();
    graph_->director = this;
    nodes_.clear();
    std::vector<TrackAsset*> stack;
    // The lambda receives itself as an argument so that it can recurse. Skipping a muted track
    // also skips its children.
    auto walk = [&](auto& self, const std::vector<std::unique_ptr<TrackAsset>>& tracks) -> void {
        for (auto& t : tracks) {
            if (t->muted) continue;
            for (auto& c : t->clips()) {
                ClipNode node;
                node.clip = c.get();
                node.track = t.get();
                // Animation tracks get the built-in sampler; other clips get what their asset
                // creates. A clip with no asset, or whose asset returns null, gets no node.
                if (t->kind() == AnimationTrack::kKind) node.behaviour = std::make_unique<AnimationClipBehaviour>(this, t.get(), c.get());
                else if (c->asset()) node.behaviour = c->asset()->CreatePlayable(*graph_, gameObject());
                if (node.behaviour) nodes_.push_back(std::move(node));
            }
            self(self, t->childTracks());
        }
    };
    walk(walk, asset_->GetRootTracks());
    // Runs after the walk, so every node exists before the first behaviour hears graph start.
    for (auto& n : nodes_) n.behaviour->OnGraphStart(Playable{graph_.get()});
}

// Every active behaviour hears pause before any hears graph stop. The graph goes last because the
// playables handed out point to it.
void PlayableDirector::DestroyGraph() {
    if (!graph_) return;
    FrameData info;
    for (auto& n : nodes_) {
        if (n.active) n.behaviour->OnBehaviourPause(Playable{graph_.get()}, info);
        n.active = false;
    }
    for (auto& n : nodes_) n.behaviour->OnGraphStop(Playable{graph_.get()});
    nodes_.clear();
    graph_.reset();
}

void PlayableDirector::Play() {
    if (!asset_) return;
    // A graph kept by Pause is reused, so resuming sends no second graph start.
    if (!graph_) BuildGraph();
    state_ = PlayState::Playing;
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    FrameData info;
    for (auto& n : nodes_) {
        if (n.active) n.behaviour->OnBehaviourPause(Playable{graph_.get()}, info);
        // With the node inactive, the first step after Play sends behaviour play again to a clip
        // still under the time.
        n.active = false;
    }
}

void PlayableDirector::Stop() {
    DestroyGraph();
    state_ = PlayState::Paused;
    time = 0;
}

void PlayableDirector::NotifyMarkers(const std::vector<std::unique_ptr<TrackAsset>>& tracks, double from, double to) {
    for (auto& t : tracks) {
        if (t->muted) continue;
        for (auto& m : t->markers()) {
            bool passed = from == 0 && to > 0 ? m->time >= from && m->time < to : m->time > from && m->time <= to;
            if (!passed) continue;
            for (auto* c : gameObject()->GetAllComponents()) {
                if (auto* receiver = dynamic_cast<INotificationReceiver*>(c)) {
                    receiver->OnNotify(Playable{graph_.get()}, m.get(), this);
                    // A receiver may have stopped, paused or moved the director.
                    if (!graph_ || state_ != PlayState::Playing || time != to) return;
                }
            }
        }
        NotifyMarkers(t->childTracks(), from, to);
        // A return inside the nested call ends only that level, so the check is repeated here to
        // end the outer loops too.
        if (!graph_ || state_ != PlayState::Playing || time != to) return;
    }
}

void PlayableDirector::Evaluate(float dt) {
    if (state_ != PlayState::Playing || !asset_ || !graph_) return;
    double from = time;
    double to = time + dt;
    double end = asset_->duration();
    // Set before any callback, so behaviours read the new time. NotifyMarkers also compares it
    // with its own end time to notice a receiver that moved the director.
    time = to;
    FrameData info{dt};
    Playable self{graph_.get()};
    for (std::size_t i = 0; i < nodes_.size() && graph_; ++i) {
        ClipNode& n = nodes_[i];
        // A clip is active from its start up to, but not including, its end, except that one
        // reaching the timeline's end stays active for the closing step. With clip and timeline
        // both ending at 2, a step from 1.9 to 2.1 still counts as inside, and the sample below is
        // held at 2, which gives the final pose.
        bool inside = to >= n.clip->start && (to < n.clip->end() || (to >= end && n.clip->end() >= end && from < n.clip->end()));
        if (inside && !n.active) {
            n.active = true;
            n.behaviour->OnBehaviourPlay(self, info);
        } else if (!inside && n.active) {
            n.active = false;
            n.behaviour->OnBehaviourPause(self, info);
        }
        if (!graph_ || state_ != PlayState::Playing) return;
        if (n.active) {
            n.behaviour->PrepareFrame(self, info);
            if (auto* anim = dynamic_cast<AnimationClipBehaviour*>(n.behaviour.get())) anim->Sample(std::min(to, n.clip->end()));
        }
        if (!graph_ || state_ != PlayState::Playing) return;
    }
    NotifyMarkers(asset_->GetRootTracks(), from, to);
    // Reads time rather than the local copy, so a receiver that moved the director back keeps it
    // playing. A timeline of length 0 ends on its first step.
    if (graph_ && state_ == PlayState::Playing && time >= end) {
        DestroyGraph();
        state_ = PlayState::Paused;
        time = 0;
    }
}

} // namespace Zemble
