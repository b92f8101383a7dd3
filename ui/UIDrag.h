/*
 * Callers set the flags, payload and listeners, and the On... handlers then do the work when
 * pointer events arrive. The dragged element records its start position and moves with the
 * pointer, while the element under the drop reads the payload from the dragged one, so source and
 * target each need a UIDrag. When a drag ends, Resume runs before the end listeners, which
 * therefore see the element already put back.
 */
#pragma once
// Makes a UI element draggable (drawn above all UI while dragged) and a drop target, with
// script callbacks for begin, end and drop.
#include <any>

#include "platform/engine/base/Event.h"
#include "platform/engine/math/Vector3.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/GameUIDelegates.h"

class UIDrag : public Zemble::EventSystems::UIBehaviour,
               public Zemble::EventSystems::IBeginDragHandler,
               public Zemble::EventSystems::IDragHandler,
               public Zemble::EventSystems::IEndDragHandler,
               public Zemble::EventSystems::IDropHandler {
    ZEMBLE_COMPONENT(UIDrag, Zemble::EventSystems::UIBehaviour)
public:
    using DropCallBackAction = UIDrag_DropCallBackAction;
    using Action = Zemble::Event<>::Handler;
    static constexpr int kDragSortingOrder = 999999;

    void SetDragData(std::any data) { dragData = std::move(data); }
    const std::any& GetDragData() const { return dragData; }
    void SetIsCanDrag(bool on) { isCanDrag = on; }
    void SetIsCanDrop(bool on) { isCanDrop = on; }
    void ListenBeginDragCallback(const Action& a) { onBeginDrag.Add(a); }
    void UnListenBeginDragCallback(const Action& a) { onBeginDrag.Remove(a); }
    void ListenEndDragCallback(const Action& a) { onEndDrag.Add(a); }
    void UnListenEndDragCallback(const Action& a) { onEndDrag.Remove(a); }
    // Handlers get the source's payload and the dragged object, not the drop target.
    void ListenDropCallback(const DropCallBackAction& a) { onDrop += a; }
    void UnListenDropCallback(const DropCallBackAction& a) { onDrop -= a; }

    void OnBeginDrag(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnDrag(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnEndDrag(Zemble::EventSystems::PointerEventData& eventData) override;
    void OnDrop(Zemble::EventSystems::PointerEventData& eventData) override;
    // Back to where the drag started (unless that was the origin), without the drag canvas.
    void Resume();

    // Checked by the begin, move and end handlers alike, not just at the start of a drag.
    bool isCanDrag = false;
    bool isCanDrop = false;
    // Empty until set; a reader has to any_cast to the exact type stored.
    std::any dragData;
    Zemble::Event<> onBeginDrag;
    Zemble::Event<> onEndDrag;
    DropCallBackAction onDrop;
    // World position, kept after the drag ends until the next begin overwrites it.
    Zemble::Vector3 dragStartPosition;
};
