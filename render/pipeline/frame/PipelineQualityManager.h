#pragma once
// The run-time layer of the feature and post-effect switches: overrides the scripts set per
// feature name and per effect (separately for the UI camera), and counts of the 3D models and
// particle effects shown in the UI, so that UI-only effects run only while something needs them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "render/pipeline/settings/PipelinePostProcessingSetting.h"

namespace Vesk::Rendering::SRP {

class PipelineQualityManager {
public:
    // The shared object, made empty on first use.
    static PipelineQualityManager& Instance();

    void SetFeatureEnabled(const std::string& name, bool enabled) { featureOverrides_[name] = enabled; }
    bool IsFeatureEnabled(const std::string& name) const;
    void RemoveFeatureOverrideState(const std::string& name) { featureOverrides_.erase(name); }

    // Keyed by the exact flag value: a combined value is a key of its own.
    void SetPostProcessingEnabled(PostProcessingFlag flag, bool enabled) { postProcessingOverrides_[flag] = enabled; }
    bool IsPostProcessingEnabled(PostProcessingFlag flag) const;
    void RemovePostProcessingOverrideState(PostProcessingFlag flag) { postProcessingOverrides_.erase(flag); }

    void SetUIPostProcessingEnabled(PostProcessingFlag flag, bool enabled) { uiPostProcessingOverrides_[flag] = enabled; }
    bool IsUIPostProcessingEnabled(PostProcessingFlag flag) const;
    void RemoveUIPostProcessingOverrideState(PostProcessingFlag flag) { uiPostProcessingOverrides_.erase(flag); }

    // Not clamped to zero: the UI adds and takes away as its components switch. Scripts add any
    // number, so a count stops at the int range's ends.
    void AddUIModelCount(int32_t delta) { uiModelCount_ = Saturated(std::int64_t{uiModelCount_} + delta); }
    int32_t GetUIModelCount() const { return uiModelCount_; }
    void AddUIEffectCount(int32_t delta) { uiEffectCount_ = Saturated(std::int64_t{uiEffectCount_} + delta); }
    int32_t GetUIEffectCount() const { return uiEffectCount_; }

    // Forgets the shared object (the next Instance makes a new one) and empties this one.
    void Clear();

private:
    static int32_t Saturated(std::int64_t count) { return static_cast<int32_t>(std::clamp<std::int64_t>(count, INT32_MIN, INT32_MAX)); }
    std::map<std::string, bool, std::less<>> featureOverrides_;
    std::map<PostProcessingFlag, bool> postProcessingOverrides_;
    std::map<PostProcessingFlag, bool> uiPostProcessingOverrides_;
    int32_t uiModelCount_ = 0;
    int32_t uiEffectCount_ = 0;
};

} // namespace Vesk::Rendering::SRP
