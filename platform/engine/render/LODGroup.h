#pragma once
// LODGroup: marks an object whose renderers switch by detail level; switched off, its
// renderers are drawn as they are set.
#include "platform/engine/core/Behaviour.h"

namespace Zemble {

class LODGroup : public Behaviour {
    ZEMBLE_COMPONENT(LODGroup, Behaviour)
};

} // namespace Zemble
