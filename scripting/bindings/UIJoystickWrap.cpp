#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIJoystick.h"

// Lua class "UIJoystick".
class UIJoystickWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIJoystickWrap);

namespace {

using DragHandler = UIJoystick::DragEvent::Handler;
using TouchedHandler = UIJoystick::TouchedEvent::Handler;

// The variables stand for the whole listener list: reading gives it as one delegate (nil when
// empty), assigning replaces it (nil leaves none).
template <UIJoystick::DragEvent UIJoystick::*E>
DragHandler GetDrag(UIJoystick* self) {
    return (self->*E).AsDelegate();
}
template <UIJoystick::DragEvent UIJoystick::*E>
void SetDrag(UIJoystick* self, DragHandler handler) {
    (self->*E).Clear();
    if (handler) (self->*E).Add(handler);
}
TouchedHandler GetTouched(UIJoystick* self) { return self->OnIsTouched.AsDelegate(); }
void SetTouched(UIJoystick* self, TouchedHandler handler) {
    self->OnIsTouched.Clear();
    if (handler) self->OnIsTouched.Add(handler);
}

} // namespace

void UIJoystickWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using J = UIJoystick;
    ClassBuilder<J, Zemble::ScriptBehaviour>(state, "UIJoystick")
        .Method<&J::AddDragBeginListener>("AddDragBeginListener")
        .Method<&J::AddDragUpdateListener>("AddDragUpdateListener")
        .Method<&J::AddDragEndListener>("AddDragEndListener")
        .Method<&J::AddIsTouchedListener>("AddIsTouchedListener")
        .Method<&J::SetDynamicRange>("SetDynamicRange")
        .Property<&GetDrag<&J::OnDragBegin>, &SetDrag<&J::OnDragBegin>>("OnDragBegin")
        .Property<&GetDrag<&J::OnDragUpdate>, &SetDrag<&J::OnDragUpdate>>("OnDragUpdate")
        .Property<&GetDrag<&J::OnDragEnd>, &SetDrag<&J::OnDragEnd>>("OnDragEnd")
        .Property<&GetTouched, &SetTouched>("OnIsTouched")
        .End();
}
