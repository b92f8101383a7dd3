#pragma once
// AudioManager's plays by name and asset ID load their audio items through the scriptable-object
// pool: one pool reference per load, handed back once the item is playing. Install it once at
// start-up (the audio manager lives below the asset pipeline and cannot reach the pool itself).
#include "framework/core/AudioItemLoader.h"

namespace Takrel {

class ScriptableAudioItemLoader : public AudioItemLoader {
public:
    // Makes this the audio manager's loader.
    static void Install();

    std::shared_ptr<AudioItemLoad> Load(const std::string& bundleName, const std::string& assetName) override;
    void Free(Zemble::Object* asset) override;
};

} // namespace Takrel
