/*
 * Declares the registration entry for AccordionElement, with LuaState only forward-declared.
 */
#pragma once
// Lua class "AccordionElement".
namespace ZLua {
class LuaState;
}

class Takrel_AccordionElementWrap {
public:
    static void Register(ZLua::LuaState& state);
};
