#pragma once
// Volume: applies a profile with a weight; higher priorities blend last. A global volume
// applies everywhere; a local one (isGlobal false) where the colliders on its object are:
// fully inside them, fading out over blendDistance outside them.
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
    // Local volumes: how far outside the shape its effect fades to nothing.
    float blendDistance = 0.0f;
    Ref<VolumeProfile> sharedProfile;
};

} // namespace Zemble
