#include "ui/UIDrag.h"

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using Zemble::EventSystems::PointerEventData;

void UIDrag::OnBeginDrag(PointerEventData&) {
    if (!isCanDrag) return;
    Zemble::Canvas* canvas = GetComponent<Zemble::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<Zemble::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kDragSortingOrder);
    dragStartPosition = transform()->position();
    onBeginDrag.Invoke();
    Zemble::Debug::Log("OnBeginDrag");
}

void UIDrag::OnDrag(PointerEventData& eventData) {
    if (!isCanDrag) return;
    auto* rt = GetComponent<Zemble::RectTransform>();
    Zemble::Vector3 world;
    if (rt && Zemble::RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, eventData.position, eventData.pressEventCamera(), world))
        transform()->SetPosition(world);
}

void UIDrag::OnEndDrag(PointerEventData&) {
    if (!isCanDrag) return;
    Resume();
    onEndDrag.Invoke();
    Zemble::Debug::Log("OnEndDrag");
}

void UIDrag::Resume() {
    // The origin means "no start recorded": an element dragged from there stays where it is.
    if (dragStartPosition != Zemble::Vector3::zero) transform()->SetPosition(dragStartPosition);
    if (Zemble::Canvas* canvas = GetComponent<Zemble::Canvas>()) Zemble::Object::Destroy(canvas);
}

void UIDrag::OnDrop(PointerEventData& eventData) {
    if (!isCanDrop) return;
    Zemble::GameObject* dragged = eventData.pointerDrag.get();
    UIDrag* source = dragged ? dragged->GetComponent<UIDrag>() : nullptr;
    if (!source) return;
    if (onDrop) {
        const DropCallBackAction callbacks = onDrop;
        // The listeners get a copy of the data, and the dragged item through a handle read
        // again before each: one of them may destroy the item, and the next then gets null.
        const std::any data = source->dragData;
        const Zemble::Ref<Zemble::GameObject> item(dragged);
        for (const auto& entry : callbacks.InvocationList()) (*entry.call)(data, item.get());
    }
    Zemble::Debug::Log("OnDrop");
}

ZEMBLE_REGISTER_COMPONENT(UIDrag, ZEMBLE_FIELD(isCanDrag), ZEMBLE_FIELD(isCanDrop))
