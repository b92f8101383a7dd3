/*
 * Makes the circular layout group scriptable as a Lua class derived from the UI layout group.
 * Register does the work in one builder chain, and End closes it. Nothing is wrapped or checked
 * here, so script calls reach the C++ members as bound.
 */
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"
#include "ui/CircleLayoutGroup.h"

// Lua class "CircleLayoutGroup".
class CircleLayoutGroupWrap {
public:
    // CircleLayoutGroupWrap.h defines this class too, so both definitions must stay the same token
    // for token.
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(CircleLayoutGroupWrap);

void CircleLayoutGroupWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = CircleLayoutGroup;
    // The fields bind to the data members themselves, so a script write to radius or initAngle
    // runs no setter. SetInitAngle is bound separately as a method.
    ClassBuilder<C, Zemble::UI::LayoutGroup>(state, "CircleLayoutGroup")
        .Method<&C::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&C::SetLayoutVertical>("SetLayoutVertical")
        .Method<&C::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal")
        .Method<&C::CalculateLayoutInputVertical>("CalculateLayoutInputVertical")
        .Method<&C::SetInitAngle>("SetInitAngle")
        .Field<&C::mode>("mode")
        .Field<&C::radius>("radius")
        .Field<&C::initAngle>("initAngle")
        .Field<&C::keepRadLen>("keepRadLen")
        .Field<&C::keepRadLenVal>("keepRadLenVal")
        .Field<&C::sectorAngle>("sectorAngle")
        .Field<&C::sectorAlignCenter>("sectorAlignCenter")
        .Field<&C::sectorClockwise>("sectorClockwise")
        .End();
}
