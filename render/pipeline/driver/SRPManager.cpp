/*
 * Tracks the temporary textures it hands out and forwards asset-bundle and terrain calls to the
 * module table. Textures can be returned one by one, and OnGameStop returns those still tracked.
 * The loader flag gates bundle notifications and the loader's release.
 */
#include "render/pipeline/driver/SRPManager.h"

#include <algorithm>

#include "render/pipeline/frame/PipelineModules.h"
#include "render/pipeline/frame/RenderTextures.h"

namespace Vesk::Rendering::SRP {

SRPManager& SRPManager::Instance() {
    static SRPManager* instance = new SRPManager();  // lives for the process, as the pipeline does
    return *instance;
}

Zemble::RenderTexture* SRPManager::GetTemporaryRT(float percent, int32_t depthBits, Zemble::RenderTextureFormat format) {
    Zemble::RenderTexture* texture = RenderTextures::GetTemporary(percent, depthBits, RenderTextures::ResolveColorFormat(format, false));
    // A failed request returns null and is not tracked.
    if (texture) tracked_.push_back(texture);
    return texture;
}

void SRPManager::ReleaseTemporaryRT(Zemble::RenderTexture* texture) {
    if (!texture) return;
    auto it = std::find(tracked_.begin(), tracked_.end(), Zemble::Ref<Zemble::RenderTexture>(texture));
    // Untracked first, so OnGameStop does not release it a second time. A texture that was not
    // tracked is still released.
    if (it != tracked_.end()) tracked_.erase(it);
    RenderTextures::ReleaseTemporary(texture);
}

bool SRPManager::CreateAssetBundleLoader(LoadAssetBundleDelegate load, ReleaseAssetBundleDelegate release) {
    if (!load || !release || hasLoader_) return false;
    const PipelineModules& modules = PipelineModules::Get();
    // A refusal leaves hasLoader_ false, so creation can be tried again. With no creator in the
    // table, the loader still counts as created.
    if (modules.createAssetBundleLoader && !modules.createAssetBundleLoader(std::move(load), std::move(release))) return false;
    hasLoader_ = true;
    return true;
}

void SRPManager::OnAssetBundleLoaded(const std::string& bundleName, Zemble::AssetBundle* bundle) {
    if (!hasLoader_) return;
    if (auto& f = PipelineModules::Get().onAssetBundleLoaded) f(bundleName, bundle);
}

void SRPManager::SetIsABMode(int32_t mode) {
    if (auto& f = PipelineModules::Get().setIsABMode) f(mode);
}

void SRPManager::ReleaseAssetBundleLoader() {
    if (!hasLoader_) return;
    // Cleared before the call, so a nested release returns at once.
    hasLoader_ = false;
    PipelineModules::Call(PipelineModules::Get().releaseAssetBundleLoader);
}

void SRPManager::DisposeAllTerrains() { PipelineModules::Call(PipelineModules::Get().disposeAllTerrains); }

void SRPManager::OnGameStop() {
    ++stopCount_;
    DisposeAllTerrains();
    std::vector<Zemble::Ref<Zemble::RenderTexture>> textures;
    // Swapped out so that tracked_ is already empty while the textures are released.
    textures.swap(tracked_);
    for (const auto& texture : textures) {
        if (texture) RenderTextures::ReleaseTemporary(texture.get());
    }
    ReleaseAssetBundleLoader();
}

} // namespace Vesk::Rendering::SRP
