#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector4.h"
#include "platform/lua/Bind.h"
#include "scene/UI3DModel.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "UI3DModel".
class UI3DModelWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(UI3DModelWrap);

namespace {

// The interval (argument 3) must be a number; the host does not use it.
void SetOverrideOrder(Takrel::UI3DModel* self, int order, float interval, int maxOrder, int& used) {
    if (!self) ZLua::LuaStack::ThrowNullReference();
    self->SetOverrideOrder(order, static_cast<int>(interval), maxOrder, used);
}

} // namespace

void UI3DModelWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using U = Takrel::UI3DModel;
    ClassBuilder<U, Zemble::ScriptBehaviour>(state, "UI3DModel")
        .Method<&U::GetTarget>("GetTarget")
        .Method<&U::SetIsGrey>("SetIsGrey")
        .Method<&U::SetIsSupportClip>("SetIsSupportClip")
        .Method<&U::OnAddGameobject>("OnAddGameobject")
        .Method<&U::OnRemoveGameObject>("OnRemoveGameObject")
        .Method<&SetOverrideOrder>("SetOverrideOrder")
        .Method<&U::SetClipSoftnessMask>("SetClipSoftnessMask")
        .End();
}
