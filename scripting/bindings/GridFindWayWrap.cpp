#include <string>

#include "actors/movement/GridFindWay.h"
#include "platform/lua/Bind.h"
#include "scripting/registry/BindingCatalog.h"

// Lua class "GridFindWay".
class GridFindWayWrap {
public:
    static void Register(ZLua::LuaState& state);
};

HOST_LUA_BINDING(GridFindWayWrap);

namespace {

using Takrel::GridFindWay;
using Takrel::GridPoint;
using ZLua::LuaStack;

GridFindWay& Self(GridFindWay* self) {
    if (!self) LuaStack::ThrowNullReference();
    return *self;
}

// The short forms of the flag overloads pass false.
bool FindWayLow(GridFindWay* g, int32_t sx, int32_t sz, int32_t tx, int32_t tz) { return Self(g).FindWay(sx, sz, tx, tz, false); }
bool IsBlockLow(GridFindWay* g, int32_t x, int32_t z) { return Self(g).IsBlock(x, z, false); }
bool IsWayLineLow(GridFindWay* g, int32_t x0, int32_t z0, int32_t x1, int32_t z1) { return Self(g).IsWayLine(x0, z0, x1, z1, false); }

// A load whose sizes or data the finder refuses answers false; scripts may ignore the result.
bool NewLoadData(GridFindWay* g, int32_t width, int32_t height, std::string text, int32_t valuedCount) {
    return Self(g).NewLoadData(width, height, text, valuedCount);
}

int PushPoint(lua_State* L, const GridPoint& p) {
    lua_pushnumber(L, p.X);
    lua_pushnumber(L, p.Y);
    return 2;
}

// The out-parameter members: Lua passes a placeholder in each out position, the values follow.
int GetPathPoint(lua_State* L) {
    LuaStack::CheckArgCount(L, 4);
    GridFindWay* g = ZLua::StackTraits<GridFindWay*>::Check(L, 1);
    int32_t index = LuaStack::CheckInt32(L, 2);
    return PushPoint(L, Self(g).GetPathPoint(index));
}

int GetTargetXY(lua_State* L) {
    LuaStack::CheckArgCount(L, 9);
    GridFindWay* g = ZLua::StackTraits<GridFindWay*>::Check(L, 1);
    int32_t v[5];
    for (int i = 0; i < 5; ++i) v[i] = LuaStack::CheckInt32(L, 2 + i);
    GridFindWay::TargetResult r = Self(g).GetTargetXY(v[0], v[1], v[2], v[3], v[4]);
    lua_pushnumber(L, r.x);
    lua_pushnumber(L, r.z);
    lua_pushnumber(L, r.range);
    return 3;
}

template <GridPoint (GridFindWay::*Member)(int32_t, int32_t, int32_t, int32_t, bool) const>
int LineEnd(lua_State* L, const char* name) {
    int n = lua_gettop(L);
    if (n != 7 && n != 8) LuaStack::ThrowInvalidMethod(L, "GridFindWay", name);
    GridFindWay* g = ZLua::StackTraits<GridFindWay*>::Check(L, 1);
    int32_t v[4];
    for (int i = 0; i < 4; ++i) v[i] = LuaStack::CheckInt32(L, 2 + i);
    bool highArea = n == 8 ? LuaStack::CheckBoolean(L, 8) : false;
    return PushPoint(L, (Self(g).*Member)(v[0], v[1], v[2], v[3], highArea));
}
int GetLineEndXY(lua_State* L) { return LineEnd<&GridFindWay::GetLineEndXY>(L, "GetLineEndXY"); }
int GetLineEndXY2(lua_State* L) { return LineEnd<&GridFindWay::GetLineEndXY2>(L, "GetLineEndXY2"); }

int FindNearestValidPoint(lua_State* L) {
    LuaStack::CheckArgCount(L, 6);
    GridFindWay* g = ZLua::StackTraits<GridFindWay*>::Check(L, 1);
    int32_t x = LuaStack::CheckInt32(L, 2), z = LuaStack::CheckInt32(L, 3), radius = LuaStack::CheckInt32(L, 4);
    return PushPoint(L, Self(g).FindNearestValidPoint(x, z, radius));
}

} // namespace

void GridFindWayWrap::Register(ZLua::LuaState& state) {
    using namespace ZLua;
    using G = GridFindWay;
    ClassBuilder<G>(state, "GridFindWay")
        .Method<&NewLoadData>("NewLoadData")
        .Overload<"FindWay", Fn<&FindWayLow>, Fn<&G::FindWay>>()
        .Method<&G::GenerateInflexPoints>("GenerateInflexPoints")
        .Method<&G::GetPathLenth>("GetPathLenth")
        .Function<&GetPathPoint>("GetPathPoint")
        .Method<&G::IsWaterWay>("IsWaterWay")
        .Overload<"IsBlock", Fn<&IsBlockLow>, Fn<&G::IsBlock>>()
        .Method<&G::IsInSafeArea>("IsInSafeArea")
        .Method<&G::IsTunnelArea>("IsTunnelArea")
        .Method<&G::IsBorder>("IsBorder")
        .Method<&G::IsHighArea>("IsHighArea")
        .Function<&GetTargetXY>("GetTargetXY")
        .Function<&GetLineEndXY>("GetLineEndXY")
        .Function<&GetLineEndXY2>("GetLineEndXY2")
        .Overload<"IsWayLine", Fn<&IsWayLineLow>, Fn<&G::IsWayLine>>()
        .Method<&G::SetBlock>("SetBlock")
        .Method<&G::RevertBlock>("RevertBlock")
        .Method<&G::IsBlockFindWay>("IsBlockFindWay")
        .Method<&G::IsWaterRipple>("IsWaterRipple")
        .Method<&G::IsStairRipple>("IsStairRipple")
        .Function<&FindNearestValidPoint>("FindNearestValidPoint")
        .Constructors<Ctor<int32_t, int32_t, int32_t>>()
        .Property<&G::Width>("Width")
        .Property<&G::Height>("Height")
        .End();
}
