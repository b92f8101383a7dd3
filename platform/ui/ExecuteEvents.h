#pragma once
// ExecuteEvents: sends one event to the handlers of an object. Every enabled component of the
// object that implements the handler runs, in component order. The handlers are collected
// first and each is checked again before its turn, so a handler may destroy its object,
// disable the others or send further events (even to the same object) without harm. A handler
// that throws is logged; the others still run.
#include <exception>
#include <stdexcept>
#include <vector>

#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/ui/EventInterfaces.h"

namespace Zemble::EventSystems {

template <class T>
using EventFunction = void (*)(T* handler, BaseEventData& eventData);

class ExecuteEvents {
public:
    // The event data as the kind a handler expects; throws when it is another kind.
    template <class T>
    static T& ValidateEventData(BaseEventData& data) {
        auto* d = dynamic_cast<T*>(&data);
        if (!d) throw std::invalid_argument("Invalid type of event data for this handler");
        return *d;
    }

    static inline const EventFunction<IPointerEnterHandler> pointerEnterHandler = [](IPointerEnterHandler* h, BaseEventData& d) {
        h->OnPointerEnter(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IPointerExitHandler> pointerExitHandler = [](IPointerExitHandler* h, BaseEventData& d) {
        h->OnPointerExit(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IPointerDownHandler> pointerDownHandler = [](IPointerDownHandler* h, BaseEventData& d) {
        h->OnPointerDown(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IPointerUpHandler> pointerUpHandler = [](IPointerUpHandler* h, BaseEventData& d) {
        h->OnPointerUp(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IPointerClickHandler> pointerClickHandler = [](IPointerClickHandler* h, BaseEventData& d) {
        h->OnPointerClick(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IInitializePotentialDragHandler> initializePotentialDrag =
        [](IInitializePotentialDragHandler* h, BaseEventData& d) { h->OnInitializePotentialDrag(ValidateEventData<PointerEventData>(d)); };
    static inline const EventFunction<IBeginDragHandler> beginDragHandler = [](IBeginDragHandler* h, BaseEventData& d) {
        h->OnBeginDrag(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IDragHandler> dragHandler = [](IDragHandler* h, BaseEventData& d) {
        h->OnDrag(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IEndDragHandler> endDragHandler = [](IEndDragHandler* h, BaseEventData& d) {
        h->OnEndDrag(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IDropHandler> dropHandler = [](IDropHandler* h, BaseEventData& d) {
        h->OnDrop(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IScrollHandler> scrollHandler = [](IScrollHandler* h, BaseEventData& d) {
        h->OnScroll(ValidateEventData<PointerEventData>(d));
    };
    static inline const EventFunction<IUpdateSelectedHandler> updateSelectedHandler = [](IUpdateSelectedHandler* h, BaseEventData& d) {
        h->OnUpdateSelected(d);
    };
    static inline const EventFunction<ISelectHandler> selectHandler = [](ISelectHandler* h, BaseEventData& d) { h->OnSelect(d); };
    static inline const EventFunction<IDeselectHandler> deselectHandler = [](IDeselectHandler* h, BaseEventData& d) { h->OnDeselect(d); };
    static inline const EventFunction<IMoveHandler> moveHandler = [](IMoveHandler* h, BaseEventData& d) {
        h->OnMove(ValidateEventData<AxisEventData>(d));
    };
    static inline const EventFunction<ISubmitHandler> submitHandler = [](ISubmitHandler* h, BaseEventData& d) { h->OnSubmit(d); };
    static inline const EventFunction<ICancelHandler> cancelHandler = [](ICancelHandler* h, BaseEventData& d) { h->OnCancel(d); };

    // Runs the handlers of `target`; true when it had any.
    template <class T>
    static bool Execute(GameObject* target, BaseEventData& eventData, EventFunction<T> functor) {
        if (!target || !target->IsAlive()) return false;
        std::vector<Ref<Component>> handlers;
        CollectHandlers<T>(target, handlers);
        for (const Ref<Component>& ref : handlers) {
            Component* c = ref.get();
            // Re-checked: an earlier handler may have destroyed or disabled this one.
            if (!c || !ShouldSendToComponent(c)) continue;
            try {
                functor(dynamic_cast<T*>(c), eventData);
            } catch (const std::exception& e) {
                Debug::LogException(e, c);
            }
        }
        return !handlers.empty();
    }

    // Runs the handlers of the first object from `root` up its parents that has any; answers
    // that object (none when no object had a handler).
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& eventData, EventFunction<T> functor) {
        std::vector<Ref<GameObject>> chain;
        for (GameObject* go = root; go; go = go->ParentObject()) chain.emplace_back(go);
        for (const Ref<GameObject>& link : chain) {
            GameObject* go = link.get();
            if (go && Execute<T>(go, eventData, functor)) return link.get();
        }
        return nullptr;
    }

    template <class T>
    static bool CanHandleEvent(GameObject* go) {
        if (!go || !go->IsAlive()) return false;
        for (Component* c : go->GetAllComponents())
            if (dynamic_cast<T*>(c) && ShouldSendToComponent(c)) return true;
        return false;
    }

    // The first object from `root` up its parents that can handle the event.
    template <class T>
    static GameObject* GetEventHandler(GameObject* root) {
        for (GameObject* go = root; go; go = go->ParentObject())
            if (CanHandleEvent<T>(go)) return go;
        return nullptr;
    }

private:
    static bool ShouldSendToComponent(const Component* c) {
        if (!c->IsAlive()) return false;
        if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
        return c->gameObject() && c->gameObject()->activeInHierarchy();
    }

    template <class T>
    static void CollectHandlers(GameObject* go, std::vector<Ref<Component>>& out) {
        for (Component* c : go->GetAllComponents())
            if (dynamic_cast<T*>(c) && ShouldSendToComponent(c)) out.emplace_back(c);
    }
};

} // namespace Zemble::EventSystems
