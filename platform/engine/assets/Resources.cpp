/*
 * Frees loaded assets, either all unused ones through a task posted to the next frame or a single
 * one at once.
 */
#include "platform/engine/assets/Resources.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/base/Errors.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/NextFrameQueue.h"

namespace Zemble {

namespace {

class UnloadOperation : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

} // namespace

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto operation = std::make_shared<UnloadOperation>();
    // The closure shares ownership, so the operation lives until it finishes even if the caller
    // drops it. It finishes after the unloading, so a waiter finds the assets already gone.
    NextFrameQueue::Post([operation] {
        AssetBundle::UnloadUnusedLoadedAssets();
        operation->Finish();
    });
    return operation;
}

void Resources::UnloadAsset(Object* asset) {
    if (!asset) return;
    // Refused before anything is destroyed.
    if (dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset) || dynamic_cast<AssetBundle*>(asset))
        throw ArgumentException("UnloadAsset may only be used on individual assets and can not be used on GameObject's / Components or AssetBundles");
    Object::DestroyImmediate(asset);
}

} // namespace Zemble
