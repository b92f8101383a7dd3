/*
 * Hands each frame step to the registered modules in registration order, through one shared
 * instance made on first use. The list is walked by index and walkDepth_ counts the open walks,
 * because an executer may add, remove or start another step from inside its own call. Additions go
 * to the end and wait for the next step. Removals only empty their slot, and the outermost walk
 * erases the empty slots as it ends.
 */
#include "render/pipeline/frame/Executers.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "render/pipeline/frame/PipelineContext.h"
#include "render/pipeline/frame/PipelineTypeName.h"
#include "render/pipeline/frame/Profilings.h"

namespace Vesk::Rendering::SRP {

namespace {
Executers*& Shared() {
    static Executers* instance = nullptr;
    return instance;
}
} // namespace

Executers& Executers::Instance() {
    Executers*& shared = Shared();
    if (!shared) {
        shared = new Executers();  // lives for the process; ResetInstance replaces it
        shared->Initialize();
    }
    return *shared;
}

// The next Instance() call starts with an empty list, so modules must register again; references
// taken earlier are dead after this.
void Executers::ResetInstance() {
    Executers*& shared = Shared();
    delete shared;
    shared = nullptr;
}

void Executers::Initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    items_.clear();
    hasEmptySlots_ = false;
}

void Executers::AddExecuter(IExecute* executer, bool includeSceneCamera) {
    if (!executer) return;
    // The pointer alone is the key: a repeat call with another includeSceneCamera is logged and
    // dropped, and the first flag stays.
    for (const ExecuterItem& item : items_) {
        if (item.executer == executer) {
            Zemble::Debug::LogError("[Executers] AddExecuter，不允许重复添加Executer");
            return;
        }
    }
    items_.push_back(ExecuterItem{executer, includeSceneCamera, PipelineTypeName::Of(*executer)});
}

void Executers::RemoveExecuter(IExecute* executer) {
    auto it = std::find_if(items_.begin(), items_.end(), [executer](const ExecuterItem& i) { return i.executer == executer; });
    if (it == items_.end()) return;
    if (walkDepth_ > 0) {
        // Leave the slot during a walk so later items keep their places; it is dropped when
        // the outermost walk ends.
        it->executer = nullptr;
        hasEmptySlots_ = true;
        return;
    }
    items_.erase(it);
}

void Executers::Execute(ProcessStep step, PipelineContext& context) {
    // Only these two steps honour includeSceneCamera; at the others an executer registered without
    // it runs for a scene camera too.
    const bool cameraEdge = step == ProcessStep::CameraRenderBegin || step == ProcessStep::CamerRenderEnd;
    struct Depth {
        Executers& self;
        explicit Depth(Executers& e) : self(e) { ++self.walkDepth_; }
        ~Depth() {
            if (--self.walkDepth_ == 0 && self.hasEmptySlots_) {
                self.hasEmptySlots_ = false;
                // With A, B, C registered and B removed while A runs, the walk meets A, an empty
                // slot 1, then C still at 2; here the list closes up to A, C.
                std::erase_if(self.items_, [](const ExecuterItem& i) { return i.executer == nullptr; });
            }
        }
    } depth(*this);
    // Executers added during the walk run from the next step on.
    const size_t count = items_.size();
    for (size_t i = 0; i < count && i < items_.size(); ++i) {
        const ExecuterItem& item = items_[i];
        if (!item.executer) continue;
        if (cameraEdge && !item.includeSceneCamera && context.isSceneCamera) continue;
        IExecute* executer = item.executer;
        Profilings::Begin(item.profileName, ProfilingLevel::Level3);
        executer->Execute(step, context);
        // By index: the executer may have added items and moved the list.
        Profilings::End(items_[i].profileName, ProfilingLevel::Level3);
    }
}

} // namespace Vesk::Rendering::SRP
