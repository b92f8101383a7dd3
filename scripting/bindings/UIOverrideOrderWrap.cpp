#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector4.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/UIOverrideOrder.h"

// Lua class "UIOverrideOrder".
class UIOverrideOrderWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UIOverrideOrderWrap);

namespace {

// The interval (argument 3) must be a number; the host does not use it.
void SetOverrideOrder(UIOverrideOrder* self, int order, float interval, int maxOrder, int& used) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    self->SetOverrideOrder(order, static_cast<int>(interval), maxOrder, used);
}

// Takes the mask and changes nothing.
void SetClipSoftnessMask(UIOverrideOrder* self, Zemble::Vector4) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
}

} // namespace

void UIOverrideOrderWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using U = UIOverrideOrder;
    ClassBuilder<U, Zemble::ScriptBehaviour>(state, "UIOverrideOrder")
        .Method<&U::GetTarget>("GetTarget")
        .Method<&SetOverrideOrder>("SetOverrideOrder")
        .Method<&U::ResetRootCanvas>("ResetRootCanvas")
        .Method<&SetClipSoftnessMask>("SetClipSoftnessMask")
        .End();
}
