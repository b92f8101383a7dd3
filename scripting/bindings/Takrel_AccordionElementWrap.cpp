/*
 * Registers AccordionElement for Lua under its dotted full name, based on the UI Toggle, and adds
 * only Refresh to what that base class provides.
 */
#include "framework/ui/views/AccordionElement.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "AccordionElement".
class Takrel_AccordionElementWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_AccordionElementWrap);

void Takrel_AccordionElementWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    ClassBuilder<Takrel::AccordionElement, Zemble::UI::Toggle, NilAsFalse>(state, "Takrel.AccordionElement")
        .Method<&Takrel::AccordionElement::Refresh>("Refresh")
        .End();
}
