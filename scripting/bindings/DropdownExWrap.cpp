#include "platform/engine/base/Delegate.h"
#include "platform/engine/core/GameObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/DropdownEx.h"

// Lua class "DropdownEx".
class DropdownExWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(DropdownExWrap);

namespace {

using ZLua::LuaStack;
// Script listeners cross as delegates, whose identity (function and self table) lets a later
// call with the same function find and remove the listener it added.
using Listener = Zemble::Delegate<void(bool)>;

DropdownEx* Checked(DropdownEx* self) {
    if (!self) LuaStack::ThrowNullReference();
    return self;
}

// nil adds nothing.
void AddListChangeListener(DropdownEx* self, Listener listener) {
    Checked(self);
    if (listener) self->AddListChangeListener(DropdownEx::ShowStatusCallback(listener));
}

// The last listener equal to the given one goes; nil or an unknown one changes nothing.
void RemoveListChangeListener(DropdownEx* self, Listener listener) {
    Checked(self);
    if (!listener) return;
    DropdownEx::ShowStatusList::Node* found = nullptr;
    for (auto* node = self->OnShowStatusChange.First(); node; node = node->next) {
        const Listener* held = node->callback.target<Listener>();
        if (held && *held == listener) found = node;
    }
    if (found) self->OnShowStatusChange.Remove(found);
}

// The whole list as one delegate; nil when it is empty.
Listener GetOnShowStatusChange(DropdownEx* self) {
    Listener all;
    for (auto* node = self->OnShowStatusChange.First(); node; node = node->next) {
        const Listener* held = node->callback.target<Listener>();
        all = Listener::Combine(all, held ? *held : Listener(node->callback));
    }
    return all;
}

// Assigning replaces the whole list.
void SetOnShowStatusChange(DropdownEx* self, Listener listener) {
    self->OnShowStatusChange.Clear();
    if (listener) self->OnShowStatusChange.Append(DropdownEx::ShowStatusCallback(listener));
}

} // namespace

void DropdownExWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using D = DropdownEx;
    ClassBuilder<D, Zemble::UI::Dropdown>(state, "DropdownEx")
        .Method<&D::ShowGameObject>("ShowGameObject")
        .Method<&AddListChangeListener>("AddListChangeListener")
        .Method<&RemoveListChangeListener>("RemoveListChangeListener")
        .Field<&D::activeGameObject>("activeGameObject")
        .Field<&D::inactiveGameObject>("inactiveGameObject")
        .Property<&GetOnShowStatusChange, &SetOnShowStatusChange>("OnShowStatusChange")
        .Property<&D::ListShowStatus, &D::SetListShowStatus>("ListShowStatus")
        .End();
}
