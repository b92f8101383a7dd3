/*
 * Puts off unloading unused assets to a NextFrameQueue callback and returns an operation that is
 * completed after the unload.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/AssetBundle.h"
#include "platform/engine/NextFrameQueue.h"

namespace Zemble {

namespace {

class UnloadOperation : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

} // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto operation = std::make_shared<UnloadOperation>();
    // The callback holds its own shared_ptr, so the operation survives a caller that drops the
    // result.
    NextFrameQueue::Post([operation] {
        AssetBundle::UnloadUnusedLoadedAssets();
        operation->Finish();
    });
    return operation;
}

} // namespace Zemble
