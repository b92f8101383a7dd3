/*
 * Turns each UI event into callbacks chosen by data instead of by code. Every handler override
 * forwards its event with a matching EventTriggerType to Execute, which scans `triggers` and
 * invokes the entries with that type. The list is public and is read afresh on each event, so
 * changes to it take effect without any registration step.
 */
#pragma once
// EventTrigger: receives every event the event system sends to its object and raises the
// entries of `triggers` configured for that event type, in list order. A subclass that
// overrides one of the handlers replaces what the base does for that event (the entries for
// it are then not raised unless the override calls the base).
#include <vector>

#include "platform/engine/core/ScriptBehaviour.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIEvent.h"

namespace Zemble::EventSystems {

// The explicit numbers keep each type's value fixed if the enumerators are reordered.
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// Implements the handler interface for every type in EventTriggerType, so the object counts as a
// handler for those events even when no entry is configured for them.
class EventTrigger : public ScriptBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
    ZEMBLE_COMPONENT(EventTrigger, ScriptBehaviour)
public:
    using TriggerEvent = Events::UIEvent<BaseEventData*>;
    // One event type paired with its callbacks. Several entries may share a type, and each of them
    // is raised.
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    std::vector<Entry> triggers;

    // Callbacks receive a BaseEventData pointer. For pointer events the object behind it is a
    // PointerEventData, so a callback that needs the position or button can cast down.
    void OnPointerEnter(PointerEventData& eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Execute(EventTriggerType::Drop, eventData); }
    void OnScroll(PointerEventData& eventData) override { Execute(EventTriggerType::Scroll, eventData); }
    void OnUpdateSelected(BaseEventData& eventData) override { Execute(EventTriggerType::UpdateSelected, eventData); }
    void OnSelect(BaseEventData& eventData) override { Execute(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Execute(EventTriggerType::Deselect, eventData); }
    // Here the record behind the base pointer is an AxisEventData, which carries the move vector
    // and direction.
    void OnMove(AxisEventData& eventData) override { Execute(EventTriggerType::Move, eventData); }
    void OnSubmit(BaseEventData& eventData) override { Execute(EventTriggerType::Submit, eventData); }
    void OnCancel(BaseEventData& eventData) override { Execute(EventTriggerType::Cancel, eventData); }

private:
    // With entries for PointerClick, Drag and PointerClick, a click raises the first and third. It
    // invokes a copy of each callback, so a callback may remove its own entry while running, and a
    // matching entry appended meanwhile is raised in the same pass.
    void Execute(EventTriggerType id, BaseEventData& eventData);
};

} // namespace Zemble::EventSystems
