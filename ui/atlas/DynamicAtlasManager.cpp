/*
 * Owns the named atlases and drives them from the render pipeline, one at a time. Initialize
 * registers the manager as an executer and makes the atlases from the settings; Execute then steps
 * the working atlas until it is idle and picks the next one with pending work. The sprite packers,
 * one per strategy, are shared by the atlases, which fetch them back through GetSpritePacker.
 */
#include "ui/atlas/DynamicAtlasManager.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/input/SystemInfo.h"
#include "render/pipeline/frame/Executers.h"
#include "render/pipeline/frame/Profilings.h"
#include "ui/atlas/AtlasPipelineAccess.h"
#include "ui/atlas/GPUCopyTextureSpritePacker.h"
#include "ui/atlas/GPUDrawSpritePacker.h"

namespace Vesk::Rendering::SRP::DynamicAtlas {

// Created on first use and never deleted, so teardown happens through Dispose and not at program
// exit.
DynamicAtlasManager& DynamicAtlasManager::Instance() {
    static DynamicAtlasManager* instance = new DynamicAtlasManager();
    return *instance;
}

// The strategy's enum value is the index into the array, and GetSpritePacker looks packers up the
// same way.
DynamicAtlasManager::DynamicAtlasManager() {
    spritePackers_[int(ESpritePackerStrategyType::GPUDraw)] = std::make_unique<GPUDrawSpritePacker>();
    spritePackers_[int(ESpritePackerStrategyType::GPUCopyTexture)] = std::make_unique<GPUCopyTextureSpritePacker>();
}

// Both kinds of copy support are required, and Initialize makes no atlas without them, not even
// one that draws.
bool DynamicAtlasManager::IsSupported() {
    const Zemble::CopyTextureSupport support = Zemble::SystemInfo::copyTextureSupport();
    return Zemble::HasFlag(support, Zemble::CopyTextureSupport::Basic) && Zemble::HasFlag(support, Zemble::CopyTextureSupport::RTToTexture);
}

void DynamicAtlasManager::Initialize() {
    if (isInitialized_ || !IsSupported()) return;
    // Set before the settings are read: without settings the manager counts as initialized with no
    // atlases, and a later call does nothing until Dispose has run.
    isInitialized_ = true;
    Executers::Instance().AddExecuter(this, true);
    DynamicAtlasSettings* settings = AtlasSettings();
    if (!settings) return;
    for (const DynamicAtlasSetting& setting : settings->atlasSettings) {
        if (setting.isDeprecated) continue;
        // The first setting of a name wins; later ones are logged and skipped.
        if (GetDynamicAtlas(setting.name)) {
            Zemble::Debug::LogErrorFormat("[DynamicAtlas] Atlas setting '{0}' is duplicated, please check all dynamic atlas settings.",
                                          setting.name);
            continue;
        }
        if (!DynamicAtlas::Admits(setting)) continue;
        auto atlas = std::make_unique<DynamicAtlas>();
        atlas->Initialize(setting);
        dynamicAtlases_.emplace_back(setting.name, std::move(atlas));
        settingsByName_.emplace_back(setting.name, setting);
    }
}

void DynamicAtlasManager::Dispose() {
    if (!isInitialized_) return;
    isInitialized_ = false;
    Executers::Instance().RemoveExecuter(this);
    // The packers are disposed but stay in the array, so a later Initialize works with the same
    // objects.
    for (auto& packer : spritePackers_) packer->Dispose();
    for (auto& [name, atlas] : dynamicAtlases_) atlas->Dispose();
    dynamicAtlases_.clear();
    settingsByName_.clear();
    // The atlas it pointed at is gone; a later Initialize must not step it.
    workingAtlas_ = nullptr;
}

void DynamicAtlasManager::Execute(ProcessStep step, PipelineContext& context) {
    if (step != ProcessStep::MonitorRenderBegin || !isInitialized_) return;
    Profilings::Begin("DynamicAtlasManager.Execute", ProfilingLevel::Level4);
    // When the working atlas goes idle, the next one is started in the same call, and its first
    // Execute follows on the next. The search begins at the front each time, so atlases earlier in
    // the settings go first.
    if (!workingAtlas_ || workingAtlas_->Execute(context)) {
        workingAtlas_ = nullptr;
        for (auto& [name, atlas] : dynamicAtlases_) {
            if (!atlas->HasPendingWork()) continue;
            workingAtlas_ = atlas.get();
            workingAtlas_->StartPackWork();
            break;
        }
    }
    Profilings::End("DynamicAtlasManager.Execute", ProfilingLevel::Level4);
}

DynamicAtlas* DynamicAtlasManager::GetDynamicAtlas(const std::string& name) const {
    for (const auto& [key, atlas] : dynamicAtlases_)
        if (key == name) return atlas.get();
    return nullptr;
}

// An index out of range gives null, which DynamicAtlas::Execute treats as a finished packer.
ISpritePacker* DynamicAtlasManager::GetSpritePacker(int strategy) const {
    return strategy >= 0 && strategy < int(spritePackers_.size()) ? spritePackers_[size_t(strategy)].get() : nullptr;
}

// A name that Initialize did not take from the settings returns false without a log entry;
// otherwise the atlas itself decides whether the texture fits.
bool DynamicAtlasManager::SetDynamicAtlasPackedTexture(const std::string& name, Zemble::Texture2D* texture) {
    const DynamicAtlasSetting* setting = nullptr;
    for (const auto& [key, value] : settingsByName_)
        if (key == name) setting = &value;
    if (!setting || setting->isDeprecated) return false;
    if (DynamicAtlas* atlas = GetDynamicAtlas(name)) return atlas->SetPackedTexture(texture);
    Zemble::Debug::LogErrorFormat("[DynamicAtlasManager.SetDynamicAtlasPackedTexture] dynamic atlas :{0} does not exist.", name);
    return false;
}

std::vector<DynamicAtlas*> DynamicAtlasManager::Atlases() const {
    std::vector<DynamicAtlas*> out;
    for (const auto& [name, atlas] : dynamicAtlases_) out.push_back(atlas.get());
    return out;
}

} // namespace Vesk::Rendering::SRP::DynamicAtlas
