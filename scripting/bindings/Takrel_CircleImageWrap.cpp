/*
 * Makes the circular image available to Lua as a kind of UI Image, adding one readable and
 * writable property, its segment count. The class declaration here must match the header's.
 */
#include "framework/ui/views/CircleImage.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "Takrel.CircleImage".
class Takrel_CircleImageWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_CircleImageWrap);

void Takrel_CircleImageWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = Takrel::CircleImage;
    ClassBuilder<C, Zemble::UI::Image, NilAsFalse>(state, "Takrel.CircleImage")
        .Property<&C::SegmentCount, &C::SetSegmentCount>("SegmentCount")
        .End();
}
