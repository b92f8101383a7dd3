#include "scene/FlyCgTrack.h"

#include "platform/engine/animation/TimelineAsset.h"
#include "scene/FlyCgAsset.h"

namespace Takrel {

void FlyCgTrack::Register() {
    Zemble::TimelineAsset::RegisterTrack(kKind, FlyCgAsset::kType, [] { return std::make_unique<FlyCgTrack>(); });
    Zemble::TimelineAsset::RegisterClip(FlyCgAsset::kType, &FlyCgAsset::Read);
}

} // namespace Takrel
