/*
 * Builds a track's owned clips, child tracks and markers, links each back to its owner, and works
 * out when the track ends.
 */
#include "platform/engine/animation/TrackAsset.h"

#include <algorithm>

namespace Zemble {

TimelineClip& TrackAsset::AddClip() {
    clips_.push_back(std::make_unique<TimelineClip>());
    clips_.back()->parent_ = this;
    return *clips_.back();
}

TrackAsset& TrackAsset::AddChild(std::unique_ptr<TrackAsset> child) {
    children_.push_back(std::move(child));
    // Adopt carries the timeline down the child's whole subtree, so tracks added below it earlier
    // get it too.
    children_.back()->Adopt(timeline_, this);
    return *children_.back();
}

Marker& TrackAsset::AddMarker(double time) {
    markers_.push_back(std::make_unique<Marker>());
    markers_.back()->time = time;
    markers_.back()->parent_ = this;
    return *markers_.back();
}

double TrackAsset::End() const {
    // Starting at 0 makes an empty track end at 0.
    double end = 0;
    for (auto& c : clips_) end = std::max(end, c->end());
    for (auto& m : markers_) end = std::max(end, m->time);
    for (auto& t : children_) end = std::max(end, t->End());
    return end;
}

void TrackAsset::Adopt(TimelineAsset* timeline, TrackAsset* parent) {
    timeline_ = timeline;
    parent_ = parent;
    for (auto& c : children_) c->Adopt(timeline, this);
}

} // namespace Zemble
