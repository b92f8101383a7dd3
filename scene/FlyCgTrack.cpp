#include "scene/FlyCgTrack.h"

#include "platform/engine/animation/TimelineAsset.h"
#include "scene/FlyCgAsset.h"

namespace Takrel {

void FlyCgTrack::Register() {
    Zemble::TimelineAsset::RegisterTrack(kKind, FlyCgAsset::kType, [] { return std::make_unique<FlyCgTrack>(); });
    Zemble::TimelineAsset::RegisterClip(FlyCgAsset::kType, &FlyCgAsset::Read);
}

// Timelines in the bundles name this track; it is known from the program's start, as the
// component types are.
namespace {
[[maybe_unused]] const bool registered = (FlyCgTrack::Register(), true);
}

} // namespace Takrel
