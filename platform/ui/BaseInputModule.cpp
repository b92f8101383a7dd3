/*
 * Shared groundwork for input modules: choosing a raycast hit, turning a stick or key vector into
 * a direction, and keeping track of what the pointer is over. Enabling or disabling a module makes
 * the event system on the same object update its modules. The hover state lives in the caller's
 * PointerEventData, where pointerEnter is the innermost object and hovered lists the objects that
 * were sent an enter. The axis and base event objects are created on first use and then reused.
 */
#include "platform/ui/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"

namespace Zemble::EventSystems {

ZEMBLE_REGISTER_COMPONENT(BaseInputModule)

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

void BaseInputModule::OnEnable() {
    if (EventSystem* system = eventSystem()) system->UpdateModules();
}

void BaseInputModule::OnDisable() {
    if (EventSystem* system = eventSystem()) system->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& r : candidates)
        if (r.gameObject) return r;
    return RaycastResult();
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Squared lengths are compared, which saves a square root. With a dead zone of 0.6, the input
    // (0.3, 0.4) gives 0.25 against 0.36 and counts as no move.
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    // The larger axis wins; an exact diagonal goes to the vertical one.
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Climbs from a and, at each step, searches the whole chain of b, so the first match is the
    // deepest shared object. If b lies below a, the result is a itself.
    for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    // Held by Ref because the handlers called below may destroy the target.
    Ref<GameObject> target = newEnterTarget;
    if (!target || !data.pointerEnter) {
        // Taken out of data first, so a handler that touches data.hovered does not disturb the
        // loop over it.
        std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        // Children leave before their parents.
        auto depth = [](const Ref<GameObject>& go) {
            int d = 0;
            for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) ++d;
            return d;
        };
        // An entry whose object is gone has depth 0 and sorts last; the loop then skips it.
        std::stable_sort(hovered.begin(), hovered.end(), [&](const Ref<GameObject>& a, const Ref<GameObject>& b) { return depth(a) > depth(b); });
        for (const Ref<GameObject>& h : hovered)
            if (h) ExecuteEvents::Execute<IPointerExitHandler>(h.get(), data, ExecuteEvents::pointerExitHandler);
        if (!target) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter == target) return;

    // With no previous object there is no common root, so the enter loop below climbs all the way
    // to the top.
    Ref<GameObject> commonRoot = FindCommonRoot(data.pointerEnter.get(), target.get());
    if (GameObject* old = data.pointerEnter.get()) {
        // The chain is collected before any handler runs, since a handler may reparent or destroy
        // objects along it.
        std::vector<Ref<GameObject>> leaving;
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (commonRoot && commonRoot->transform() == t) break;
            leaving.emplace_back(t->gameObject());
        }
        for (const Ref<GameObject>& go : leaving) {
            if (!go) continue;
            ExecuteEvents::Execute<IPointerExitHandler>(go.get(), data, ExecuteEvents::pointerExitHandler);
            auto& h = data.hovered;
            h.erase(std::remove(h.begin(), h.end(), go), h.end());
        }
    }
    data.pointerEnter = target;
    if (GameObject* now = target.get()) {
        std::vector<Ref<GameObject>> entering;
        for (Transform* t = now->transform(); t; t = t->parent()) {
            if (commonRoot && t->gameObject() == commonRoot.get()) break;
            entering.emplace_back(t->gameObject());
        }
        // Enter goes to the innermost object first and then upwards, and each object joins hovered
        // only after its handler has run.
        for (const Ref<GameObject>& go : entering) {
            if (!go) continue;
            ExecuteEvents::Execute<IPointerEnterHandler>(go.get(), data, ExecuteEvents::pointerEnterHandler);
            data.hovered.push_back(go);
        }
    }
}

// Returns the one shared object, so the next call overwrites what an earlier caller still refers
// to.
AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (!axisEventData_) axisEventData_ = std::make_unique<AxisEventData>(eventSystem());
    axisEventData_->Reset();
    axisEventData_->moveVector = Vector2(x, y);
    axisEventData_->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return *axisEventData_;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!baseEventData_) baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
    baseEventData_->Reset();
    return *baseEventData_;
}

} // namespace Zemble::EventSystems
