#pragma once
// The track kind that holds skeleton action clips.
#include "platform/engine/animation/TrackAsset.h"

namespace Takrel {

class ActionChangeTrack : public Zemble::TrackAsset {
public:
    static constexpr const char* kKind = "ActionChangeTrack";
    ActionChangeTrack() : TrackAsset(kKind) {}
    static void Register();
};

} // namespace Takrel
