#pragma once
// Lets a click on a UI element also reach the element right below it: the click is passed on
// as a submit, then as a pointer click, to the first other object under the pointer (that
// object only, not its parents).
#include <vector>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/ExecuteEvents.h"

class PenetratEvent : public Zemble::ScriptBehaviour, public Zemble::EventSystems::IPointerClickHandler {
    ZEMBLE_COMPONENT(PenetratEvent, Zemble::ScriptBehaviour)
public:
    void OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) override;

private:
    template <class T>
    void PassOn(Zemble::EventSystems::PointerEventData& eventData, Zemble::EventSystems::EventFunction<T> function);

    // Set while a pass-through element passes a click on: one that receives the passed click
    // takes it as any element does, instead of passing it again (to itself, or back and
    // forth without end when they are stacked). Main thread only.
    static inline bool passing_ = false;
};
