#pragma once
// An event trigger that hands the raw pointer, drag, selection and navigation events of its
// object to subscribed handlers (the scripts' functions) instead of its configured entries.
// Scroll, the potential start of a drag and submit keep the trigger's own entries.
#include "platform/engine/base/Event.h"
#include "framework/ui/binding/EventTriggerListenerDelegates.h"
#include "platform/engine/base/NamedDelegate.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventTrigger.h"

namespace Takrel {

class EventTriggerListener : public Zemble::EventSystems::EventTrigger {
    ZEMBLE_COMPONENT(EventTriggerListener, Zemble::EventSystems::EventTrigger)
public:
    using PointerEventDelegate = EventTriggerListener_PointerEventDelegate;
    using BaseEventDelegate = EventTriggerListener_BaseEventDelegate;
    using AxisEventDelegate = EventTriggerListener_AxisEventDelegate;
    using PointerEvent = Zemble::Event<Zemble::EventSystems::PointerEventData*>;
    using BaseEvent = Zemble::Event<Zemble::EventSystems::BaseEventData*>;
    using AxisEvent = Zemble::Event<Zemble::EventSystems::AxisEventData*>;

    void OnBeginDrag(Zemble::EventSystems::PointerEventData& eventData) override { BeginDragEvent.Invoke(&eventData); }
    void OnCancel(Zemble::EventSystems::BaseEventData& eventData) override { CancelEvent.Invoke(&eventData); }
    void OnDrag(Zemble::EventSystems::PointerEventData& eventData) override { DragEvent.Invoke(&eventData); }
    void OnDrop(Zemble::EventSystems::PointerEventData& eventData) override { DropEvent.Invoke(&eventData); }
    void OnEndDrag(Zemble::EventSystems::PointerEventData& eventData) override { EndDragEvent.Invoke(&eventData); }
    void OnPointerClick(Zemble::EventSystems::PointerEventData& eventData) override { PointerClickEvent.Invoke(&eventData); }
    void OnPointerDown(Zemble::EventSystems::PointerEventData& eventData) override { PointerDownEvent.Invoke(&eventData); }
    void OnPointerEnter(Zemble::EventSystems::PointerEventData& eventData) override { PointerEnterEvent.Invoke(&eventData); }
    void OnPointerExit(Zemble::EventSystems::PointerEventData& eventData) override { PointerExitEvent.Invoke(&eventData); }
    void OnPointerUp(Zemble::EventSystems::PointerEventData& eventData) override { PointerUpEvent.Invoke(&eventData); }
    void OnSelect(Zemble::EventSystems::BaseEventData& eventData) override { SelectEvent.Invoke(&eventData); }
    void OnDeselect(Zemble::EventSystems::BaseEventData& eventData) override { DeselectEvent.Invoke(&eventData); }
    void OnUpdateSelected(Zemble::EventSystems::BaseEventData& eventData) override { UpdateSelectedEvent.Invoke(&eventData); }
    void OnMove(Zemble::EventSystems::AxisEventData& eventData) override { MoveEvent.Invoke(&eventData); }

    PointerEvent BeginDragEvent;
    BaseEvent CancelEvent;
    PointerEvent DragEvent;
    PointerEvent DropEvent;
    PointerEvent EndDragEvent;
    PointerEvent PointerClickEvent;
    PointerEvent PointerDownEvent;
    PointerEvent PointerEnterEvent;
    PointerEvent PointerExitEvent;
    PointerEvent PointerUpEvent;
    BaseEvent SelectEvent;
    BaseEvent DeselectEvent;
    BaseEvent UpdateSelectedEvent;
    AxisEvent MoveEvent;
};

} // namespace Takrel
