/*
 * Makes the circular raw image available to Lua on top of UI RawImage, adding its segment count as
 * a readable and writable property. The class declaration here must match the header's.
 */
#include "framework/ui/views/CircleRawImage.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "CircleRawImage".
class Takrel_CircleRawImageWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(Takrel_CircleRawImageWrap);

void Takrel_CircleRawImageWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using C = Takrel::CircleRawImage;
    ClassBuilder<C, Zemble::UI::RawImage, NilAsFalse>(state, "Takrel.CircleRawImage")
        .Property<&C::SegmentCount, &C::SetSegmentCount>("SegmentCount")
        .End();
}
