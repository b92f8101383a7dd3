#pragma once
// The registry of pass-event features: scene components and passes register an IFeature for a
// camera or for camera tags at a pass event; the passes run the matching, switched-on and
// triggered ones at each pass event of each camera. Itself step 3 of the frame. Changes made
// while it runs wait until the frame's end; it also holds the current custom sky.
#include <array>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Camera.h"
#include "render/pipeline/settings/AttributeFlag.h"
#include "render/pipeline/settings/CameraTag.h"
#include "render/pipeline/frame/IExecute.h"

namespace Vesk::Rendering::SRP {

class IFeature;
class IFeatureTrigger;
class ISkybox;

class Features : public IExecute {
public:
    struct FeatureItem {
        Zemble::Ref<Zemble::Camera> camera;
        bool isMainCamera = false;
        bool includeSceneCamera = false;
        PassEvent passEvent = PassEvent::BeforeEarlyDrawPass;
        IFeature* feature = nullptr;
        std::type_index featureType = typeid(void);
        std::string featureName;
        CameraTagFlag cameraTags = CameraTagFlag::None;
        IFeatureTrigger* trigger = nullptr;
        std::string profileName;
    };

    // Asked many times a frame: in line once made.
    static Features& Instance() { return instance_ ? *instance_ : CreateInstance(); }
    static void ResetInstance();

    Features();
    void Initialize();
    void Dispose() { isInitialized_ = false; }
    bool isInitialized() const { return isInitialized_; }

    // Written by the sky component when it is enabled (itself) and disabled (null).
    ISkybox* skybox = nullptr;

    void AddFeature(IFeature* feature, Zemble::Camera* camera, PassEvent passEvent, bool includeSceneCamera = false,
                    IFeatureTrigger* trigger = nullptr);
    void AddFeature(IFeature* feature, Zemble::Camera* camera, PassEvent passEvent, const std::string& featureName,
                    bool includeSceneCamera = false, IFeatureTrigger* trigger = nullptr);
    void AddFeature(IFeature* feature, CameraTagFlag cameraTags, PassEvent passEvent, bool includeSceneCamera = false,
                    IFeatureTrigger* trigger = nullptr);
    void AddFeature(IFeature* feature, CameraTagFlag cameraTags, PassEvent passEvent, const std::string& featureName,
                    bool includeSceneCamera = false, IFeatureTrigger* trigger = nullptr);
    // A text literal is a switch name, never the scene-camera flag.
    void AddFeature(IFeature* feature, Zemble::Camera* camera, PassEvent passEvent, const char* featureName,
                    bool includeSceneCamera = false, IFeatureTrigger* trigger = nullptr) {
        AddFeature(feature, camera, passEvent, std::string(featureName ? featureName : ""), includeSceneCamera, trigger);
    }
    void AddFeature(IFeature* feature, CameraTagFlag cameraTags, PassEvent passEvent, const char* featureName,
                    bool includeSceneCamera = false, IFeatureTrigger* trigger = nullptr) {
        AddFeature(feature, cameraTags, passEvent, std::string(featureName ? featureName : ""), includeSceneCamera, trigger);
    }
    // Every registration of the feature, now or when the current execution ends.
    void RemoveFeature(IFeature* feature);

    void Execute(ProcessStep step, PipelineContext& context) override;
    void Execute(PassEvent passEvent, PipelineContext& context);
    AttributeFlag GetAttributeFlag(PipelineContext& context);

    static bool MatchesCamera(const FeatureItem& item, const PipelineContext& context);
    static bool IsItemEnabled(const FeatureItem& item, const PipelineContext& context);
    static bool CheckTrigger(const FeatureItem& item, PipelineContext& context);
    static bool IsItemActive(const FeatureItem& item, PipelineContext& context);

    bool isExecuting() const { return executingDepth_ > 0; }
    const std::vector<FeatureItem>& items() const { return items_; }
    const std::vector<FeatureItem>& pendingAdds() const { return pendingAdds_; }
    const std::vector<IFeature*>& pendingRemovals() const { return pendingRemovals_; }

private:
    static Features& CreateInstance();
    static inline Features* instance_ = nullptr;  // lives for the process; ResetInstance replaces it

    void AddFeatureCore(const std::string& featureName, IFeature* feature, Zemble::Camera* camera, CameraTagFlag cameraTags,
                        PassEvent passEvent, bool includeSceneCamera, IFeatureTrigger* trigger);
    void ApplyPending();
    bool IsPendingRemoval(const IFeature* feature) const;
    void RemoveNow(IFeature* feature);

    struct ExecutingScope {
        Features& self;
        explicit ExecutingScope(Features& f) : self(f) { ++self.executingDepth_; }
        ~ExecutingScope() { --self.executingDepth_; }
    };

    bool isInitialized_ = false;
    int executingDepth_ = 0;
    std::vector<FeatureItem> items_;
    std::vector<FeatureItem> pendingAdds_;
    std::vector<IFeature*> pendingRemovals_;
    // Feature types already run at the current pass event (SingleInPassEvent).
    std::vector<std::type_index> passTypes_;
    // The registrations of each pass event, in registration order: a pass event walks its own
    // instead of every registration; and those a frame step must visit (see StepItems). Made
    // again after items_ changes (itemsVersion_).
    static constexpr size_t kPassEventCount = size_t(PassEvent::AfterRenderingPostProcessing) + 1;
    void NoteItemsChanged() { ++itemsVersion_; }
    void IndexItems();
    const std::vector<uint32_t>& ItemsOf(size_t passEvent);
    const std::vector<uint32_t>& StepItems();
    // run(i) for each index in turn; when the registrations change under a running feature,
    // rest(i + 1) goes on from that place over items_ as it now is.
    template <class Run, class Rest>
    void Walk(const std::vector<uint32_t>& indices, Run&& run, Rest&& rest);
    uint64_t itemsVersion_ = 1;
    uint64_t indexVersion_ = 0;
    std::array<std::vector<uint32_t>, kPassEventCount> byEvent_;
    std::vector<uint32_t> stepItems_;
};

using FeatureItem = Features::FeatureItem;

} // namespace Vesk::Rendering::SRP
