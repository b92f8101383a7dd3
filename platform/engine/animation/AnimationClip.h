#pragma once
// AnimationClip: one animation asset, known by its name.
#include <memory>
#include <string>

#include "platform/engine/core/Object.h"

namespace Zemble {

class AnimationClip : public Object {
public:
    static constexpr const char* kAssetType = "AnimationClip";
    std::string TypeName() const override { return kAssetType; }

    float length = 0.0f;  // seconds
    float frameRate = 30.0f;
    // Whether playback wraps round at the end (else it holds the last frame).
    bool isLooping = false;

protected:
    std::unique_ptr<Object> CloneObject() const override {
        auto copy = std::make_unique<AnimationClip>();
        copy->length = length;
        copy->frameRate = frameRate;
        copy->isLooping = isLooping;
        return copy;
    }
};

} // namespace Zemble
