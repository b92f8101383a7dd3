#include "scene/ActionChangeTrack.h"

#include "platform/engine/animation/TimelineAsset.h"
#include "scene/ActionChangeAsset.h"

namespace Takrel {

void ActionChangeTrack::Register() {
    Zemble::TimelineAsset::RegisterTrack(kKind, ActionChangeAsset::kType, [] { return std::make_unique<ActionChangeTrack>(); });
    Zemble::TimelineAsset::RegisterClip(ActionChangeAsset::kType, &ActionChangeAsset::Read);
}

// Timelines in the bundles name this track; it is known from the program's start, as the
// component types are.
namespace {
[[maybe_unused]] const bool registered = (ActionChangeTrack::Register(), true);
}

} // namespace Takrel
