#pragma once
// The track kind that holds fly clips.
#include "platform/engine/animation/TrackAsset.h"

namespace Takrel {

class FlyCgTrack : public Zemble::TrackAsset {
public:
    static constexpr const char* kKind = "FlyCgTrack";
    FlyCgTrack() : TrackAsset(kKind) {}
    // Makes the kind and its clip type known to timeline documents (once is enough).
    static void Register();
};

} // namespace Takrel
