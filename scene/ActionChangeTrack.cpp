#include "scene/ActionChangeTrack.h"

#include "platform/engine/animation/TimelineAsset.h"
#include "scene/ActionChangeAsset.h"

namespace Takrel {

void ActionChangeTrack::Register() {
    Zemble::TimelineAsset::RegisterTrack(kKind, ActionChangeAsset::kType, [] { return std::make_unique<ActionChangeTrack>(); });
    Zemble::TimelineAsset::RegisterClip(ActionChangeAsset::kType, &ActionChangeAsset::Read);
}

} // namespace Takrel
