/*
 * Keeps the feature registrations and runs them along two paths: frame steps and pass events. Both
 * filter by camera, named switch and trigger, and both walk index lists that are rebuilt from
 * items_ when itemsVersion_ has moved on. While a walk is open, additions and removals are queued,
 * and they are applied at the end of the outermost frame's MonitorRenderEnd step. Code that
 * changes items_ must call NoteItemsChanged, or the index lists point at the wrong entries.
 */
#include "render/pipeline/frame/Features.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "render/pipeline/frame/Cameras.h"
#include "render/pipeline/settings/FeaturesSettings.h"
#include "render/pipeline/frame/IFeature.h"
#include "render/pipeline/frame/IFeatureTrigger.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineQualityManager.h"
#include "render/pipeline/frame/PipelineTypeName.h"
#include "render/pipeline/frame/Profilings.h"

namespace Vesk::Rendering::SRP {

Features& Features::CreateInstance() {
    if (!instance_) {
        instance_ = new Features();
        instance_->Initialize();
    }
    return *instance_;
}

void Features::ResetInstance() {
    delete instance_;
    instance_ = nullptr;
}

Features::Features() { passTypes_.reserve(16); }

void Features::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    items_.clear();
    // The index lists still hold positions in the old list; the new version makes the next walk
    // rebuild them.
    NoteItemsChanged();
    pendingAdds_.clear();
    pendingRemovals_.clear();
    executingDepth_ = 0;
}

void Features::AddFeature(IFeature* feature, Zemble::Camera* camera, PassEvent passEvent, bool includeSceneCamera,
                          IFeatureTrigger* trigger) {
    AddFeature(feature, camera, passEvent, std::string(), includeSceneCamera, trigger);
}

void Features::AddFeature(IFeature* feature, Zemble::Camera* camera, PassEvent passEvent, const std::string& featureName,
                          bool includeSceneCamera, IFeatureTrigger* trigger) {
    // The tag overloads pass a null camera on purpose, so a missing one has to be caught here,
    // before the two kinds of registration meet in AddFeatureCore.
    if (!camera) {
        Zemble::Debug::LogError("[Features] camera 不存在，考虑改用带CameraTagFlag 参数的AddFeature接口");
        return;
    }
    AddFeatureCore(featureName, feature, camera, CameraTagFlag::None, passEvent, includeSceneCamera, trigger);
}

void Features::AddFeature(IFeature* feature, CameraTagFlag cameraTags, PassEvent passEvent, bool includeSceneCamera,
                          IFeatureTrigger* trigger) {
    AddFeatureCore(std::string(), feature, nullptr, cameraTags, passEvent, includeSceneCamera, trigger);
}

void Features::AddFeature(IFeature* feature, CameraTagFlag cameraTags, PassEvent passEvent, const std::string& featureName,
                          bool includeSceneCamera, IFeatureTrigger* trigger) {
    AddFeatureCore(featureName, feature, nullptr, cameraTags, passEvent, includeSceneCamera, trigger);
}

bool Features::IsPendingRemoval(const IFeature* feature) const {
    return std::find(pendingRemovals_.begin(), pendingRemovals_.end(), feature) != pendingRemovals_.end();
}

void Features::AddFeatureCore(const std::string& featureName, IFeature* feature, Zemble::Camera* camera,
                              CameraTagFlag cameraTags, PassEvent passEvent, bool includeSceneCamera,
                              IFeatureTrigger* trigger) {
    if (!feature) {
        Zemble::Debug::LogError("[Features] AddFeature，feauter is null");
        return;
    }
    // Camera and tags are not part of the key: one feature may register at several pass events,
    // but a second registration at the same event is refused even for another camera. One that
    // should serve several cameras passes their tags together.
    auto same = [&](const FeatureItem& i) { return i.feature == feature && i.passEvent == passEvent; };
    // A registration whose removal is pending is on its way out: it does not block a new one.
    bool duplicate = (!IsPendingRemoval(feature) && std::any_of(items_.begin(), items_.end(), same)) ||
                     std::any_of(pendingAdds_.begin(), pendingAdds_.end(), same);
    if (duplicate) {
        Zemble::Debug::LogError("[Features] AddFeature，不允许重复添加Feature到同个pass中");
        return;
    }
    FeatureItem item;
    item.camera = Zemble::Ref<Zemble::Camera>(camera);
    // Decided once, at registration: a feature registered for the camera that is main now also
    // matches a later main camera, through context.isMainCamera.
    item.isMainCamera = camera == Cameras::GetMainCamera();
    item.includeSceneCamera = includeSceneCamera;
    item.passEvent = passEvent;
    item.feature = feature;
    // The dynamic type of the object, so two instances of one class compare equal in the
    // SingleInPassEvent check.
    item.featureType = std::type_index(typeid(*feature));
    item.featureName = featureName;
    item.cameraTags = cameraTags;
    item.trigger = trigger;
    item.profileName = PipelineTypeName::Of(*feature);
    // The walks hold references into items_ while a feature runs, and a push_back could move the
    // storage under them.
    if (isExecuting()) {
        pendingAdds_.push_back(std::move(item));
    } else {
        items_.push_back(std::move(item));
        NoteItemsChanged();
    }
}

void Features::RemoveNow(IFeature* feature) {
    // From the back, so an erase shifts only entries already looked at. A feature registered at
    // several pass events has several entries, and all of them go.
    for (size_t i = items_.size(); i-- > 0;) {
        if (items_[i].feature == feature) {
            items_.erase(items_.begin() + std::ptrdiff_t(i));
            NoteItemsChanged();
        }
    }
}

// During an execution the registrations stay in items_ and still run until ApplyPending, so the
// feature object must stay alive until then, not just until this call returns.
void Features::RemoveFeature(IFeature* feature) {
    if (!feature) return;
    if (isExecuting()) {
        // Queued additions are dropped here because ApplyPending adds after it removes: one left
        // in the queue would bring the feature back.
        for (size_t i = pendingAdds_.size(); i-- > 0;) {
            if (pendingAdds_[i].feature == feature) pendingAdds_.erase(pendingAdds_.begin() + std::ptrdiff_t(i));
        }
        if (!IsPendingRemoval(feature)) pendingRemovals_.push_back(feature);
        return;
    }
    RemoveNow(feature);
}

void Features::ApplyPending() {
    // Applying inside an open walk would shift the entries it is standing on; the queues stay as
    // they are for a later call.
    if (isExecuting()) return;
    // Removals first: a feature removed and then registered again during the frame keeps its
    // new registration.
    for (size_t i = pendingRemovals_.size(); i-- > 0;) RemoveNow(pendingRemovals_[i]);
    pendingRemovals_.clear();
    for (FeatureItem& item : pendingAdds_) items_.push_back(std::move(item));
    if (!pendingAdds_.empty()) NoteItemsChanged();
    pendingAdds_.clear();
}

namespace {
// The checks as the walks below ask them for every registration at every step, kept in line
// there; the public ones are the same.
inline bool Matches(const FeatureItem& item, const PipelineContext& context) {
    // One match out of the four is enough. The second half keeps a tag registration, whose camera
    // is null, from matching a context without a camera.
    if (item.camera == context.camera && context.camera) return true;
    if (item.isMainCamera && context.isMainCamera) return true;
    if (item.includeSceneCamera && context.isSceneCamera) return true;
    const int32_t tag = int32_t(context.cameraTag);
    // The tag is a bit position: tag 2 tests mask 1 << 2 = 4. The range check comes first because
    // a shift by a negative count or by 32 and more is undefined; such a tag matches nothing.
    return tag >= 0 && tag < 32 && (int32_t(item.cameraTags) & (1 << tag)) != 0;
}
bool IsNamedItemEnabled(const FeatureItem& item, const PipelineContext& context);
inline bool Enabled(const FeatureItem& item, const PipelineContext& context) {
    return item.featureName.empty() || IsNamedItemEnabled(item, context);
}
inline bool Triggered(const FeatureItem& item, PipelineContext& context) { return !item.trigger || item.trigger->IsTriggered(context); }
inline bool Active(const FeatureItem& item, PipelineContext& context) {
    // Cheapest first, and the trigger last: it is asked only when the camera matches and the
    // feature is switched on.
    return Matches(item, context) && Enabled(item, context) && Triggered(item, context);
}

bool IsNamedItemEnabled(const FeatureItem& item, const PipelineContext& context) {
    // Settings freed with their bundle (a restart, an unload): the feature does not run, and
    // there is nothing to say about a name the settings never lacked.
    if (context.featuresSetting.IsDestroyed()) return false;
    // Without a settings asset the name is unknown to the settings: the feature does not run.
    if (!context.featuresSetting.get()) {
        Zemble::Debug::LogErrorFormat("[FeaturesSettings] 没有注册 {0}!", item.featureName);
        return false;
    }
    // Both have to agree: the settings asset is asked first, and the quality manager can still
    // switch off what the settings allow.
    if (!context.featuresSetting->IsFeatureSettingEnabled(item.featureName)) return false;
    return PipelineQualityManager::Instance().IsFeatureEnabled(item.featureName);
}
} // namespace

bool Features::MatchesCamera(const FeatureItem& item, const PipelineContext& context) { return Matches(item, context); }
bool Features::IsItemEnabled(const FeatureItem& item, const PipelineContext& context) { return Enabled(item, context); }
bool Features::CheckTrigger(const FeatureItem& item, PipelineContext& context) { return Triggered(item, context); }
bool Features::IsItemActive(const FeatureItem& item, PipelineContext& context) { return Active(item, context); }

template <class Run, class Rest>
void Features::Walk(const std::vector<uint32_t>& indices, Run&& run, Rest&& rest) {
    // Compared after each run to notice a changed list. With indices 1, 4, 7 and a change while 4
    // runs, the stored 7 may mean another entry, so rest(5) goes on over items_ itself. The walk
    // returns without reading indices again, since a nested execution may have rebuilt that very
    // list.
    const uint64_t version = itemsVersion_;
    for (size_t k = 0; k < indices.size(); ++k) {
        const size_t i = indices[k];
        run(i);
        if (itemsVersion_ != version) {
            rest(i + 1);
            return;
        }
    }
}

void Features::Execute(ProcessStep step, PipelineContext& context) {
    const bool cameraStep = step == ProcessStep::CameraRenderBegin || step == ProcessStep::CamerRender ||
                            step == ProcessStep::CamerRenderEnd;
    auto run = [&](size_t i) {
        const FeatureItem& item = items_[i];
        // Asked before the camera, unlike in Active: a named feature without a settings asset is
        // logged at each step, even for a camera it does not match.
        const bool enabled = Enabled(item, context);
        // Steps outside a camera have no camera to match, so there only the named switch decides
        // and the trigger is not asked.
        if (cameraStep) {
            if (!enabled || !Matches(item, context) || !Triggered(item, context)) return;
        } else if (!enabled) {
            return;
        }
        Profilings::Begin(item.profileName, ProfilingLevel::Level3);
        // The cast picks the Execute that takes a frame step, declared in IExecute; the call is
        // still virtual and lands in the feature's own override.
        static_cast<IExecute*>(item.feature)->Execute(step, context);
        Profilings::End(items_[i].profileName, ProfilingLevel::Level3);
    };
    // Every registration in order, from `from` on, as items_ holds them at each step.
    auto scan = [&](size_t from) {
        for (size_t i = from; i < items_.size(); ++i) run(i);
    };
    {
        // The inner block closes this scope before ApplyPending below, which does nothing while an
        // execution is open.
        ExecutingScope scope(*this);
        // Profiled, every registration shows at every step.
        if (int32_t(Profilings::currentLevel()) >= int32_t(ProfilingLevel::Level3)) scan(0);
        else Walk(StepItems(), run, scan);
    }
    // A camera rendered by hand inside the frame leaves the frame's pending changes alone.
    if (step == ProcessStep::MonitorRenderEnd && context.frameDepth <= 1) ApplyPending();
}

void Features::Execute(PassEvent passEvent, PipelineContext& context) {
    ExecutingScope scope(*this);
    // A feature may run a pass event of its own inside this one: it keeps its own types.
    const size_t typesMark = passTypes_.size();
    struct Restore {
        std::vector<std::type_index>& types;
        size_t mark;
        // The fill value is needed only because type_index has no default constructor; the resize
        // shrinks, so it is not stored.
        ~Restore() { types.resize(mark, typeid(void)); }
    } restore{passTypes_, typesMark};
    auto run = [&](size_t i) {
        const FeatureItem& item = items_[i];
        if (!Active(item, context)) return;
        // Comes after the Active check, so an inactive registration does not use up its type: of
        // two instances of one class at this event, the second runs if the first is not triggered.
        if (HasFlag(item.feature->GetAttributeFlag(context), AttributeFlag::SingleInPassEvent)) {
            if (std::find(passTypes_.begin() + std::ptrdiff_t(typesMark), passTypes_.end(), item.featureType) !=
                passTypes_.end()) {
                return;
            }
            passTypes_.push_back(item.featureType);
        }
        Profilings::Begin(item.profileName, ProfilingLevel::Level3);
        item.feature->Execute(passEvent, context);
        Profilings::End(items_[i].profileName, ProfilingLevel::Level3);
    };
    // Every registration in order, from `from` on, as items_ holds them at each step.
    auto scan = [&](size_t from) {
        for (size_t i = from; i < items_.size(); ++i) {
            if (items_[i].passEvent == passEvent) run(i);
        }
    };
    const size_t event = size_t(passEvent);
    // An event past the last indexed one has no list of its own. A negative value also lands here,
    // as it becomes a huge size_t; the full scan compares the event itself.
    if (event >= kPassEventCount) {
        scan(0);
        return;
    }
    Walk(ItemsOf(event), run, scan);
}

void Features::IndexItems() {
    // The versions start at 1 and 0, so the first call builds the lists. While nothing has
    // changed, a nested execution returns here and leaves the list an outer walk is reading
    // untouched.
    if (indexVersion_ == itemsVersion_) return;
    for (auto& list : byEvent_) list.clear();
    stepItems_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const FeatureItem& item = items_[i];
        const size_t event = size_t(item.passEvent);
        if (event < kPassEventCount) byEvent_[event].push_back(uint32_t(i));
        // A step leaves out only what it would find nothing to do at: a feature without step
        // work, whose check asks no trigger and no settings (which log what they miss).
        if (item.feature->TakesSteps() || item.trigger || !item.featureName.empty()) stepItems_.push_back(uint32_t(i));
    }
    indexVersion_ = itemsVersion_;
}

const std::vector<uint32_t>& Features::ItemsOf(size_t passEvent) {
    IndexItems();
    return byEvent_[passEvent];
}

const std::vector<uint32_t>& Features::StepItems() {
    IndexItems();
    return stepItems_;
}

AttributeFlag Features::GetAttributeFlag(PipelineContext& context) {
    AttributeFlag flags = AttributeFlag::None;
    // Collects the flags of the active registrations at all pass events, not just the current one.
    // Each call asks the triggers again, so IsTriggered can run several times for one camera.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (Active(items_[i], context)) flags |= items_[i].feature->GetAttributeFlag(context);
    }
    return flags;
}

} // namespace Vesk::Rendering::SRP
