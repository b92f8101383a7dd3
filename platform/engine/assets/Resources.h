#pragma once
// Engine-wide asset memory requests.
#include <memory>

#include "platform/engine/core/AsyncOperation.h"
#include "platform/engine/core/Object.h"

namespace Zemble {

class Resources {
public:
    // Destroys, at the start of the next frame, every asset loaded from a bundle that nothing
    // holds a handle to any more (open bundles make such assets again on their next load).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Frees one asset (not a game object) at once; its bundle makes it again on the next load.
    static void UnloadAsset(Object* asset);
};

} // namespace Zemble
