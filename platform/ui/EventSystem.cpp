/*
 * Chooses which event system and input module run each frame, tracks the selected object and
 * orders raycast hits. Enabled systems share one static list whose front entry is the current one,
 * and Update returns at once for the others. Update first ticks the modules, then makes the
 * initial selection, picks a module and lets it process input. Modules are held in modules_, which
 * UpdateModules rebuilds, so code that runs module callbacks must expect that list to change.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/base/Debug.h"
#include "platform/engine/render/Camera.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/ExecuteEvents.h"

namespace Zemble::EventSystems {

ZEMBLE_REGISTER_COMPONENT(EventSystem, ZEMBLE_FIELD_NAMED("m_DragThreshold", pixelDragThreshold),
                          ZEMBLE_FIELD_NAMED("m_sendNavigationEvents", sendNavigationEvents))

namespace {
std::vector<EventSystem*>& Systems() {
    // Never destroyed: systems may still leave it while the program exits.
    static auto* list = new std::vector<EventSystem*>();
    return *list;
}
} // namespace

// Repeats the removal done in OnDisable, so the list never keeps a pointer to a destroyed system.
// Removing an absent entry has no effect.
EventSystem::~EventSystem() {
    auto& list = Systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

EventSystem* EventSystem::current() {
    auto& list = Systems();
    return list.empty() ? nullptr : list.front();
}

// Moves an enabled system to the front and keeps the order of the rest: C in [A, B, C] gives [C,
// A, B]. Systems not in the list, null included, are ignored.
void EventSystem::SetCurrent(EventSystem* system) {
    auto& list = Systems();
    auto it = std::find(list.begin(), list.end(), system);
    if (it == list.end()) return;
    list.erase(it);
    list.insert(list.begin(), system);
}

BaseInputModule* EventSystem::currentInputModule() const { return currentModule_.get(); }

void EventSystem::OnEnable() {
    auto& list = Systems();
    // Joins at the back, so a newly enabled system does not displace the current one.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    UpdateModules();
}

void EventSystem::OnDisable() {
    if (BaseInputModule* module = currentModule_.get()) module->DeactivateModule();
    currentModule_ = nullptr;
    auto& list = Systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Rebuilds the list from the enabled modules in component order, which is also the order of
// preference in Update.
void EventSystem::UpdateModules() {
    modules_.clear();
    if (!gameObject()) return;
    for (BaseInputModule* m : GetComponents<BaseInputModule>())
        if (m->isActiveAndEnabled()) modules_.emplace_back(m);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, &data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    if (selectionGuard_) {
        Debug::LogError("Attempting to select " + (selected ? selected->name() : std::string("null")) +
                            " while already selecting an object.",
                        this);
        return;
    }
    if (selected == selected_.get()) return;
    selectionGuard_ = true;
    BaseEventData fallback(this);
    BaseEventData& data = pointer ? *pointer : fallback;
    // Kept because selected_ is overwritten before the old object is told.
    Ref<GameObject> previous = selected_;
    selected_ = selected;
    // The old object hears of it before the new one, the selection already moved on.
    try {
        if (previous) ExecuteEvents::Execute<IDeselectHandler>(previous.get(), data, ExecuteEvents::deselectHandler);
        // Read again through the handle: if the deselect handler destroyed the new object, no
        // select event is sent.
        if (selected_) ExecuteEvents::Execute<ISelectHandler>(selected_.get(), data, ExecuteEvents::selectHandler);
    } catch (...) {
        // Without this reset, one throwing handler would block every later selection.
        selectionGuard_ = false;
        throw;
    }
    selectionGuard_ = false;
}

// Each test decides only if the ones above it tie. Larger values win until distance, where the
// nearer hit wins, and index settles what is left. Two casters with camera depths 2 and 1 are
// ordered by that alone, however near the second hit is.
bool EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    BaseRaycaster* lm = lhs.module.get();
    BaseRaycaster* rm = rhs.module.get();
    if (lm != rm && lm && rm) {
        Camera* lc = lm->eventCamera();
        Camera* rc = rm->eventCamera();
        if (lc && rc && lc->depth != rc->depth) return lc->depth > rc->depth;
        if (lm->sortOrderPriority() != rm->sortOrderPriority()) return lm->sortOrderPriority() > rm->sortOrderPriority();
        if (lm->renderOrderPriority() != rm->renderOrderPriority()) return lm->renderOrderPriority() > rm->renderOrderPriority();
    }
    if (lhs.sortingLayer != rhs.sortingLayer) return lhs.sortingLayer > rhs.sortingLayer;
    if (lhs.sortingOrder != rhs.sortingOrder) return lhs.sortingOrder > rhs.sortingOrder;
    // Depths are compared only between hits under the same root caster.
    if (lhs.depth != rhs.depth && lm && rm && lm->rootRaycaster() == rm->rootRaycaster()) return lhs.depth > rhs.depth;
    if (lhs.distance != rhs.distance) return lhs.distance < rhs.distance;
    return lhs.index < rhs.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    // A copy: a caster's Raycast may enable or disable casters.
    std::vector<Ref<BaseRaycaster>> casters(BaseRaycaster::GetRaycasters().begin(), BaseRaycaster::GetRaycasters().end());
    for (const Ref<BaseRaycaster>& ref : casters) {
        BaseRaycaster* caster = ref.get();
        if (!caster || !caster->IsActive()) continue;
        caster->Raycast(eventData, raycastResults);
    }
    std::stable_sort(raycastResults.begin(), raycastResults.end(), RaycastComparer);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* module = currentModule_.get();
    return module && module->IsPointerOverGameObject(pointerId);
}

void EventSystem::TickModules() {
    // Iterates over a copy, since UpdateModule may enable or disable a module and so rebuild
    // modules_.
    std::vector<Ref<BaseInputModule>> modules = modules_;
    for (const Ref<BaseInputModule>& m : modules)
        if (m) m->UpdateModule();
}

// The old module is deactivated before the new one is activated, and currentModule_ still names
// the old one during both calls.
void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (currentModule_.get() == module) return;
    if (BaseInputModule* old = currentModule_.get()) old->DeactivateModule();
    if (module) module->ActivateModule();
    currentModule_ = module;
}

void EventSystem::Update() {
    if (current() != this) return;
    TickModules();
    if (!firstSelectionDone_) {
        // Tried once, on the first Update as current system; an object selected earlier is kept.
        firstSelectionDone_ = true;
        if (firstSelected_ && !selected_) SetSelectedGameObject(firstSelected_.get());
    }
    bool changed = false;
    for (const Ref<BaseInputModule>& ref : modules_) {
        BaseInputModule* m = ref.get();
        if (m && m->IsModuleSupported() && m->ShouldActivateModule()) {
            if (currentModule_.get() != m) ChangeEventModule(m);
            // Also set when the wanted module is already current.
            changed = true;
            break;
        }
    }
    // With no current module and none asking to be active, the first supported one is taken.
    if (!changed && !currentModule_) {
        for (const Ref<BaseInputModule>& ref : modules_)
            if (ref && ref->IsModuleSupported()) {
                ChangeEventModule(ref.get());
                break;
            }
    }
    // Processing stops at once if a handler disables this system or its module.
    if (BaseInputModule* m = currentModule_.get(); m && isActiveAndEnabled() && m->isActiveAndEnabled()) m->Process();
}

} // namespace Zemble::EventSystems
