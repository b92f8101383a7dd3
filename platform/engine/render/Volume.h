#pragma once
// Volume: applies a profile with a weight; higher priorities blend last. A global volume
// applies everywhere; a local one (isGlobal false) where the colliders on its object are:
// fully inside them, fading out over blendDistance outside them.
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/render/VolumeProfile.h"

namespace Zemble {

class Volume : public Behaviour {
    ZEMBLE_COMPONENT(Volume, Behaviour)
public:
    Volume();
    ~Volume() override;
    Volume(const Volume&) = delete;
    Volume& operator=(const Volume&) = delete;
    // Every volume that exists, in the order they were made (what a find over all objects
    // would visit), so blending need not walk every object each frame.
    static const std::vector<Volume*>& all();

    bool isGlobal = true;
    float priority = 0.0f;
    float weight = 1.0f;
    // Local volumes: how far outside the shape its effect fades to nothing.
    float blendDistance = 0.0f;
    Ref<VolumeProfile> sharedProfile;
};

} // namespace Zemble
