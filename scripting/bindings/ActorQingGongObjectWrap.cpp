/*
 * Exposes the asset type Takrel::ActorQingGongObject to Lua: scripts can create one and read its
 * curves, switches and time, but not assign them. Its base is ScriptableObject, not
 * ScriptBehaviour.
 */
#include "actors/movement/ActorQingGongObject.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "ActorQingGongObject".
class ActorQingGongObjectWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(ActorQingGongObjectWrap);

namespace {

int NewAsset(lua_State* L) {
    // New takes no arguments at all. ActorQingGongObject.New() arrives with a stack top of 0,
    // while the colon form passes the class table too, which makes it 1 and raises the error.
    if (lua_gettop(L) != 0) ZLua::LuaStack::ThrowInvalidCtor(L, "ActorQingGongObject");
    ZLua::StackTraits<Takrel::ActorQingGongObject*>::Push(L, Takrel::ActorQingGongObject::New());
    // Tells Lua that one value, the new asset, is the result.
    return 1;
}

} // namespace

void ActorQingGongObjectWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using A = Takrel::ActorQingGongObject;
    ClassBuilder<A, Zemble::ScriptableObject>(state, "ActorQingGongObject")
        .Function<&NewAsset>("New")
        .ReadOnlyField<&A::verticalCurve>("VerticalCurve")
        .ReadOnlyField<&A::horizonCurve>("HorizonCurve")
        .ReadOnlyField<&A::enableVerticalCurve>("EnableVerticalCurve")
        .ReadOnlyField<&A::enableHorizonCurve>("EnableHorizonCurve")
        .Property<&A::Time>("Time")
        .End();
}
