#pragma once
// A template may carry this component to override its pool settings: how long the template
// stays loaded after its last release, how long returned instances stay parked, and how many
// are parked at most.
#include <cstdint>

#include "platform/engine/core/Behaviour.h"

namespace Takrel {

class PoolStrategy : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(PoolStrategy, Zemble::Behaviour)
public:
    float PrefabReleaseAfterFree() const { return prefabReleaseAfterFree; }
    float InstanceReleaseAfterFree() const { return instanceReleaseAfterFree; }
    int32_t InstancePoolCount() const { return instancePoolCount; }

    float prefabReleaseAfterFree = 30.0f;
    float instanceReleaseAfterFree = 60.0f;
    int32_t instancePoolCount = 5;
};

// A marker that templates may carry; it has no fields and no behaviour.
class NestedPrefab : public Zemble::Behaviour {
    ZEMBLE_COMPONENT(NestedPrefab, Zemble::Behaviour)
};

} // namespace Takrel
