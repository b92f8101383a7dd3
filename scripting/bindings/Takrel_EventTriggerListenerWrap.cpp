/*
 * Exposes a UI event listener to Lua in three ways: methods that raise an event by hand, methods
 * that add a handler, and event members that support adding and removing. Reading a member yields
 * a token typed by its delegate; assigning the token back applies the operation it carries to that
 * listener's event. The templates take the event as a member pointer, so one body serves every
 * event, and Register pairs each with its pointer, base or axis data type.
 */
#include "scripting/bindings/Takrel_EventTriggerListenerWrap.h"

#include "framework/ui/binding/EventTriggerListener.h"
#include "platform/lua/Bind.h"
#include "platform/lua/EventToken.h"
#include "scripting/registry/BindingCatalog.h"

HOST_LUA_BINDING(Takrel_EventTriggerListenerWrap);

namespace {

using Takrel::EventTriggerListener;
using ZLua::LuaStack;
using Zemble::EventSystems::AxisEventData;
using Zemble::EventSystems::BaseEventData;
using Zemble::EventSystems::PointerEventData;
using Pointer = EventTriggerListener::PointerEventDelegate;
using Base = EventTriggerListener::BaseEventDelegate;
using Axis = EventTriggerListener::AxisEventDelegate;

// Shared by the class registration and the error text in EventSet, so both show the same name.
constexpr const char* kFullName = "Takrel.EventTriggerListener";

// Raising by hand runs the event's handlers as the engine's delivery does; nil data reaches
// them as nil.
template <auto E, class Data>
void Raise(EventTriggerListener* listener, Data* data) {
    // Tested first because the member pointer below is applied to the listener itself.
    if (!listener) LuaStack::ThrowNullReference();
    (listener->*E).Invoke(data);
}

// A missing delegate adds nothing.
template <auto E, class D>
void AddListener(EventTriggerListener* listener, D handler) {
    // The listener is tested before the handler, so a null listener throws even when there is no
    // handler to add.
    if (!listener) LuaStack::ThrowNullReference();
    if (handler) (listener->*E).Add(handler);
}

// The event members carry the listener's own delegate types (the ones its constructors make),
// not the events' plain handler type, so the tokens are made for those.
template <class D>
int EventGet(lua_State* L) {
    // The token records the delegate type but not the event or listener, so events with the same
    // delegate type share this getter. Which event changes is decided by the member being
    // assigned: a Pointer token read from DragEvent and assigned to DropEvent acts on DropEvent.
    ZLua::EventToken::Push(L, ZLua::TypeIdOf<D>(), &ZLua::bind::MakeDelegate<D>);
    return 1;
}

// Runs on assignment, with the listener at stack index 1, the assigned value at 2 and the member
// name at 3.
template <auto E, class D>
int EventSet(lua_State* L) {
    EventTriggerListener* self = ZLua::StackTraits<EventTriggerListener*>::Check(L, 1);
    if (lua_type(L, 2) != LUA_TUSERDATA) {
        // The name is needed only for the message; "?" stands in when index 3 holds no string or
        // number.
        const char* name = lua_tostring(L, 3);
        LuaStack::ThrowEventError(L, kFullName, name ? name : "?");
    }
    ZLua::EventToken* token = ZLua::EventToken::At(L, 2);
    // This comparison is what makes the later static_cast to D valid, so it has to stay ahead of
    // it. A Base token assigned to a Pointer event ends here.
    if (!token || token->delegateType != ZLua::TypeIdOf<D>()) throw ZLua::InvalidCastException("Specified cast is not valid.");
    // A token that was read and assigned back unchanged asks for nothing. This return comes before
    // the null test on the listener, so such an assignment does not throw for a null one.
    if (token->op != ZLua::EventToken::Add && token->op != ZLua::EventToken::Remove) return 0;
    if (!self) LuaStack::ThrowNullReference();
    const D& d = *static_cast<D*>(token->delegate.get());
    if (!d) return 0;
    if (token->op == ZLua::EventToken::Add) (self->*E).Add(d);
    else (self->*E).Remove(d);
    return 0;
}

// Only the setter is instantiated per event; the getter depends on D alone. Both are registered
// through Guarded, and EventSet reports its errors by throwing.
template <auto E, class D>
void EventMember(ZLua::LuaState& state, const char* name) {
    state.RegVar(name, &ZLua::Guarded<&EventGet<D>>, &ZLua::Guarded<&EventSet<E, D>>);
}

} // namespace

void Takrel_EventTriggerListenerWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using T = EventTriggerListener;
    // Held in a variable, not chained to the end, because the event members below must be added
    // while the class is still open.
    ClassBuilder<T, Zemble::EventSystems::EventTrigger> b(state, kFullName);
    b.Method<&Raise<&T::BeginDragEvent, PointerEventData>>("OnBeginDrag")
        .Method<&Raise<&T::CancelEvent, BaseEventData>>("OnCancel")
        .Method<&Raise<&T::DragEvent, PointerEventData>>("OnDrag")
        .Method<&Raise<&T::DropEvent, PointerEventData>>("OnDrop")
        .Method<&Raise<&T::EndDragEvent, PointerEventData>>("OnEndDrag")
        .Method<&Raise<&T::PointerClickEvent, PointerEventData>>("OnPointerClick")
        .Method<&Raise<&T::PointerDownEvent, PointerEventData>>("OnPointerDown")
        .Method<&Raise<&T::PointerEnterEvent, PointerEventData>>("OnPointerEnter")
        .Method<&Raise<&T::PointerExitEvent, PointerEventData>>("OnPointerExit")
        .Method<&Raise<&T::PointerUpEvent, PointerEventData>>("OnPointerUp")
        .Method<&Raise<&T::SelectEvent, BaseEventData>>("OnSelect")
        .Method<&Raise<&T::DeselectEvent, BaseEventData>>("OnDeselect")
        .Method<&Raise<&T::UpdateSelectedEvent, BaseEventData>>("OnUpdateSelected")
        .Method<&Raise<&T::MoveEvent, AxisEventData>>("OnMove")
        .Method<&AddListener<&T::UpdateSelectedEvent, Base>>("AddUpdateSelectedListener")
        .Method<&AddListener<&T::SelectEvent, Base>>("AddSelectListener")
        .Method<&AddListener<&T::PointerUpEvent, Pointer>>("AddPointerUpListener")
        .Method<&AddListener<&T::PointerExitEvent, Pointer>>("AddPointerExitListener")
        .Method<&AddListener<&T::PointerEnterEvent, Pointer>>("AddPointerEnterListener")
        .Method<&AddListener<&T::PointerDownEvent, Pointer>>("AddPointerDownListener")
        .Method<&AddListener<&T::PointerClickEvent, Pointer>>("AddPointerClickListener")
        .Method<&AddListener<&T::MoveEvent, Axis>>("AddMoveListener")
        .Method<&AddListener<&T::EndDragEvent, Pointer>>("AddEndDragListener")
        .Method<&AddListener<&T::DropEvent, Pointer>>("AddDropListener")
        .Method<&AddListener<&T::DragEvent, Pointer>>("AddDragListener")
        .Method<&AddListener<&T::DeselectEvent, Base>>("AddDeselectListener")
        .Method<&AddListener<&T::CancelEvent, Base>>("AddCancelListener")
        .Method<&AddListener<&T::BeginDragEvent, Pointer>>("AddBeginDragListener");
    // These register through state instead of the builder, so they belong after its creation and
    // before End. The delegate type must agree with the one used for the same event's Add method
    // above.
    EventMember<&T::BeginDragEvent, Pointer>(state, "BeginDragEvent");
    EventMember<&T::CancelEvent, Base>(state, "CancelEvent");
    EventMember<&T::DragEvent, Pointer>(state, "DragEvent");
    EventMember<&T::DropEvent, Pointer>(state, "DropEvent");
    EventMember<&T::EndDragEvent, Pointer>(state, "EndDragEvent");
    EventMember<&T::PointerClickEvent, Pointer>(state, "PointerClickEvent");
    EventMember<&T::PointerDownEvent, Pointer>(state, "PointerDownEvent");
    EventMember<&T::PointerEnterEvent, Pointer>(state, "PointerEnterEvent");
    EventMember<&T::PointerExitEvent, Pointer>(state, "PointerExitEvent");
    EventMember<&T::PointerUpEvent, Pointer>(state, "PointerUpEvent");
    EventMember<&T::SelectEvent, Base>(state, "SelectEvent");
    EventMember<&T::DeselectEvent, Base>(state, "DeselectEvent");
    EventMember<&T::UpdateSelectedEvent, Base>(state, "UpdateSelectedEvent");
    EventMember<&T::MoveEvent, Axis>(state, "MoveEvent");
    // Scripts can create the three delegate types by these names; they are the types the event
    // setters accept. End comes last and closes the class.
    b.DelegateConstructor<Axis>("AxisEventDelegate").DelegateConstructor<Base>("BaseEventDelegate").DelegateConstructor<Pointer>("PointerEventDelegate").End();
}
