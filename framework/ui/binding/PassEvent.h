#pragma once
// The base of the components that hand a pointer event their object caught to the element
// right below it, so both react. A pass that comes back to a component already passing is
// ignored, so stacked pass-through elements never loop.
#include <vector>

#include "platform/ui/EventData.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/RaycastResult.h"
#include "platform/engine/core/AliveCheck.h"
#include "platform/engine/core/ScriptBehaviour.h"

namespace Takrel {

class PassEvent : public Zemble::ScriptBehaviour {
    ZEMBLE_COMPONENT(PassEvent, Zemble::ScriptBehaviour)
public:
    bool passing = false;

protected:
    // Executes handler kind `function` on the first element under the pointer that is not the
    // one that received the event; that element's parents are not tried. False when the
    // handler below dismissed this element (destroyed it or took it off screen): the caller
    // passes nothing more.
    template <class T>
    bool PassEventDown(Zemble::EventSystems::PointerEventData& eventData,
                       Zemble::EventSystems::EventFunction<T> function) {
        if (passing) return true;
        Zemble::GameObject* below = FindBelow(eventData);
        if (!below) return true;
        Zemble::AliveCheck alive(this);
        passing = true;
        try {
            Zemble::EventSystems::ExecuteEvents::Execute<T>(below, eventData, function);
        } catch (...) {
            if (alive) passing = false;
            throw;
        }
        if (!alive) return false;
        passing = false;
        return isActiveAndEnabled();
    }

private:
    static Zemble::GameObject* FindBelow(Zemble::EventSystems::PointerEventData& eventData);
    // One list for all pass-through components (main thread only).
    static std::vector<Zemble::EventSystems::RaycastResult>& Results();
};

} // namespace Takrel
