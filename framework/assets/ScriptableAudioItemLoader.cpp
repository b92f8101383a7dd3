/*
 * Adapts the scriptable-object pool to the audio manager's loader interface. Load starts a pool
 * request and wraps its wait object, through which progress, error and result are read; Free gives
 * the reference taken by that request back to the pool.
 */
#include "framework/assets/ScriptableAudioItemLoader.h"

#include "framework/assets/ScriptablePool.h"
#include "framework/core/AudioManager.h"

namespace Takrel {

namespace {

class PooledAudioItemLoad : public AudioItemLoad {
public:
    explicit PooledAudioItemLoad(std::shared_ptr<WaitLoadScriptable> wait) : wait_(std::move(wait)) {}
    bool keepWaiting() override { return wait_->keepWaiting(); }
    std::string Error() const override { return wait_->Error(); }
    Zemble::Object* GetObject() const override { return wait_->LoadedObject(); }

private:
    std::shared_ptr<WaitLoadScriptable> wait_;
};

} // namespace

void ScriptableAudioItemLoader::Install() { AudioManager::SetItemLoader(std::make_shared<ScriptableAudioItemLoader>()); }

std::shared_ptr<AudioItemLoad> ScriptableAudioItemLoader::Load(const std::string& bundleName, const std::string& assetName) {
    return std::make_shared<PooledAudioItemLoad>(ScriptablePool::Instance().Load(AssetID(bundleName, assetName)));
}

void ScriptableAudioItemLoader::Free(Zemble::Object* asset) {
    // The cast yields null for an object of another type, and the pool's Free is then called with
    // null.
    ScriptablePool::Instance().Free(dynamic_cast<Zemble::ScriptableObject*>(asset), false);
}

} // namespace Takrel
