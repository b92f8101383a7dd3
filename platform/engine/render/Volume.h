#pragma once
// Volume: applies a profile with a weight; higher priorities blend last. Only global volumes
// take part for now (local ones need colliders to tell when the trigger is inside).
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/VolumeProfile.h"

namespace Zemble {

class Volume : public Behaviour {
    ZEMBLE_COMPONENT(Volume, Behaviour)
public:
    bool isGlobal = true;
    float priority = 0.0f;
    float weight = 1.0f;
    Ref<VolumeProfile> sharedProfile;
};

} // namespace Zemble
