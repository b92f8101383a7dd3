/*
 * Hands a click down to one object underneath, first as a submit and then as a pointer click, with
 * a class-wide flag raised meanwhile so that a nested click goes no further.
 */
#include "scene/PenetratEvent.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/RaycastResult.h"

ZEMBLE_REGISTER_COMPONENT(PenetratEvent)

void PenetratEvent::OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) {
    if (passing_) return;
    passing_ = true;
    try {
        PassOn(eventData, Zemble::EventSystems::ExecuteEvents::submitHandler);
        PassOn(eventData, Zemble::EventSystems::ExecuteEvents::pointerClickHandler);
    } catch (...) {
        // A throwing handler must not leave the shared flag set, or later clicks would no longer
        // be passed on.
        passing_ = false;
        throw;
    }
    passing_ = false;
}

template <class T>
void PenetratEvent::PassOn(Zemble::EventSystems::PointerEventData& eventData, Zemble::EventSystems::EventFunction<T> function) {
    auto* system = Zemble::EventSystems::EventSystem::current();
    if (!system) return;
    std::vector<Zemble::EventSystems::RaycastResult> results;
    // Each pass raycasts afresh, so the click sees the scene as the submit left it.
    system->RaycastAll(eventData, results);
    Zemble::GameObject* receiver = eventData.pointerCurrentRaycast.gameObject.get();
    for (const auto& result : results) {
        Zemble::GameObject* object = result.gameObject.get();
        if (object && object != receiver) {
            Zemble::EventSystems::ExecuteEvents::Execute<T>(object, eventData, function);
            return;
        }
    }
}
