#pragma once
// How AudioManager's plays by name and asset ID get their audio items: the asset pipeline's
// scriptable-object pool sits above this library, so it plugs in here (AudioManager::
// SetItemLoader) instead of being called directly.
#include <memory>
#include <string>

#include "platform/engine/core/Coroutine.h"
#include "platform/engine/core/Object.h"

namespace Takrel {

// A load in flight: a wait object (keepWaiting until the load is over), then its error text
// (empty on success) and the loaded asset.
class AudioItemLoad : public Zemble::CustomYieldInstruction {
public:
    virtual std::string Error() const = 0;
    virtual Zemble::Object* GetObject() const = 0;
};

class AudioItemLoader {
public:
    virtual ~AudioItemLoader() = default;
    // Starts loading the data asset `assetName` of bundle `bundleName`; never null.
    virtual std::shared_ptr<AudioItemLoad> Load(const std::string& bundleName, const std::string& assetName) = 0;
    // Hands a loaded asset back (the play holds it until it finishes; the asset is not destroyed).
    virtual void Free(Zemble::Object* asset) = 0;
};

} // namespace Takrel
