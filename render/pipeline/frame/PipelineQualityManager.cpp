/*
 * Answers whether a feature or post effect may run: a script's override wins, then a few UI-bound
 * entries depend on the model and effect counts, and the rest default to on. Clear retires the
 * shared object, so a reference kept across it no longer affects what Instance answers.
 */
#include "render/pipeline/frame/PipelineQualityManager.h"

#include <memory>
#include <vector>

#include "render/pipeline/settings/FeaturesName.h"

namespace Vesk::Rendering::SRP {

namespace {
PipelineQualityManager*& Shared() {
    static PipelineQualityManager* instance = nullptr;
    return instance;
}
// A forgotten object may still be held by a caller (a script's reference): it is kept alive.
std::vector<std::unique_ptr<PipelineQualityManager>>& Forgotten() {
    // The list is never deleted, so retired objects stay valid even during static destruction at
    // exit.
    static auto* list = new std::vector<std::unique_ptr<PipelineQualityManager>>();
    return *list;
}
} // namespace

PipelineQualityManager& PipelineQualityManager::Instance() {
    PipelineQualityManager*& shared = Shared();
    if (!shared) shared = new PipelineQualityManager();
    return *shared;
}

bool PipelineQualityManager::IsFeatureEnabled(const std::string& name) const {
    auto it = featureOverrides_.find(name);
    if (it != featureOverrides_.end()) return it->second;
    // Widened before adding, as two counts at the int limit would overflow. Counts of 2 and -2 sum
    // to 0 and leave the mask off.
    if (name == FeaturesName::ToonMask) return std::int64_t{uiModelCount_} + uiEffectCount_ > 0;
    return true;
}

bool PipelineQualityManager::IsPostProcessingEnabled(PostProcessingFlag flag) const {
    auto it = postProcessingOverrides_.find(flag);
    return it == postProcessingOverrides_.end() ? true : it->second;
}

bool PipelineQualityManager::IsUIPostProcessingEnabled(PostProcessingFlag flag) const {
    auto it = uiPostProcessingOverrides_.find(flag);
    if (it != uiPostProcessingOverrides_.end()) return it->second;
    // Looks at models alone: with 0 models and 3 effects, anti-aliasing is off while bloom is on.
    if (flag == PostProcessingFlag::AntiAliasing) return uiModelCount_ > 0;
    if (flag == PostProcessingFlag::Bloom) return std::int64_t{uiModelCount_} + uiEffectCount_ > 0;
    return true;
}

void PipelineQualityManager::Clear() {
    PipelineQualityManager*& shared = Shared();
    // Clearing an already retired object skips this, so no pointer gets two owners.
    if (shared == this) {
        Forgotten().emplace_back(shared);
        shared = nullptr;
    }
    featureOverrides_.clear();
    postProcessingOverrides_.clear();
    uiPostProcessingOverrides_.clear();
    uiModelCount_ = 0;
    uiEffectCount_ = 0;
}

} // namespace Vesk::Rendering::SRP
