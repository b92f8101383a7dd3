#pragma once
// A mixer group: the named bus an audio source sends its output to. The stand-in keeps only the
// name; there is no mixing.
#include <string>

#include "platform/engine/core/Object.h"

namespace Zemble {

class AudioMixerGroup : public Object {
public:
    static constexpr const char* kAssetType = "AudioMixerGroup";
    std::string TypeName() const override { return kAssetType; }

    // A new group named `name`.
    static AudioMixerGroup* Create(std::string name);
};

} // namespace Zemble
