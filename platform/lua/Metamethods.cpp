#include "platform/lua/Metamethods.h"

#include <string>

#include "platform/lua/Bridge.h"
#include "platform/lua/HostObjects.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"

namespace ZLua {

namespace {
char gettersKey, settersKey, baseKey, valuesKey, namesKey, infoKey, indexerKey, newIndexerKey;
char snapshotBoxKey, snapshotMetaKey;

// Pushes table[key] for a light-userdata key of the table at index.
void RawGetKey(lua_State* L, int index, void* key) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, index < 0 ? index - 1 : index);
}

// Looks the accessor for key up in the class chain starting at the table at index;
// leaves it on the stack and returns true, or leaves nothing.
bool FindAccessor(lua_State* L, int tableIndex, int keyIndex, void* which) {
    lua_pushvalue(L, tableIndex);
    for (;;) {
        RawGetKey(L, -1, which);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, keyIndex);
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1)) {
                lua_replace(L, -3);
                lua_pop(L, 1);
                return true;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        RawGetKey(L, -1, &baseKey);
        lua_remove(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
    }
}

int EqBody(lua_State* L) {
    LuaStack::CheckArgCount(L, 2);
    void* sides[2];
    for (int i = 0; i < 2; ++i) {
        int t = lua_type(L, i + 1);
        if (t == LUA_TNIL) {
            sides[i] = nullptr;
            continue;
        }
        ObjectBox* box = LuaStack::ToBox(L, i + 1);
        if (!box || !box->cls->engineObject) throw InvalidCastException("Specified cast is not valid.");
        sides[i] = (box->Destroyed() || !box->Object()) ? nullptr : box->identity;
    }
    lua_pushboolean(L, sides[0] == sides[1]);
    return 1;
}

int ToStringBody(lua_State* L) {
    ObjectBox* box = LuaStack::ToBox(L, 1);
    if (!box) {
        lua_pushnil(L);
        return 1;
    }
    if (box->cls->kind == ClassKind::Enum) {
        LuaState::PushClassTable(L, *box->cls);
        RawGetKey(L, -1, &namesKey);
        if (lua_istable(L, -1)) {
            lua_pushnumber(L, static_cast<lua_Number>(box->enumValue));
            lua_rawget(L, -2);
            if (lua_isstring(L, -1)) return 1;
        }
        lua_pushstring(L, std::to_string(box->enumValue).c_str());
        return 1;
    }
    void* object = box->Object();
    if (!object || box->Destroyed()) {
        lua_pushnil(L);
        return 1;
    }
    std::string text = box->cls->toText ? box->cls->toText(object) : box->cls->fullName;
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}
} // namespace

void* Metamethods::GettersKey() { return &gettersKey; }
void* Metamethods::SettersKey() { return &settersKey; }
void* Metamethods::BaseKey() { return &baseKey; }
void* Metamethods::ValuesKey() { return &valuesKey; }
void* Metamethods::NamesKey() { return &namesKey; }
void* Metamethods::InfoKey() { return &infoKey; }
void* Metamethods::IndexerKey() { return &indexerKey; }
void* Metamethods::NewIndexerKey() { return &newIndexerKey; }

int Metamethods::InstanceIndex(lua_State* L) {
    // (object, key): methods of the class chain first, then getters.
    if (!lua_getmetatable(L, 1)) return 0;
    if (lua_type(L, 2) == LUA_TNUMBER) {
        RawGetKey(L, 3, &indexerKey);
        if (lua_isfunction(L, -1)) {
            lua_pushvalue(L, 1);
            lua_pushvalue(L, 2);
            lua_call(L, 2, 1);
            return 1;
        }
        lua_pop(L, 1);
    }
    for (;;) {
        lua_pushvalue(L, 2);
        lua_rawget(L, 3);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
        RawGetKey(L, 3, &gettersKey);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_pushvalue(L, 1);
                lua_pushvalue(L, 2);
                lua_call(L, 2, 1);
                return 1;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        RawGetKey(L, 3, &baseKey);
        if (!lua_istable(L, -1)) return 0;
        lua_replace(L, 3);
    }
}

int Metamethods::InstanceNewIndex(lua_State* L) {
    if (!InstanceNewIndexMessage(L)) return 0;
    // Raised as luaL_error would: with the calling line in front.
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
    return lua_error(L);
}

int Metamethods::InstanceNewIndexMessage(lua_State* L) {
    // (object, key, value)
    if (!lua_getmetatable(L, 1)) return 0;
    int mt = lua_gettop(L);
    if (lua_type(L, 2) == LUA_TNUMBER) {
        RawGetKey(L, mt, &newIndexerKey);
        if (lua_isfunction(L, -1)) {
            lua_pushvalue(L, 1);
            lua_pushvalue(L, 2);
            lua_pushvalue(L, 3);
            lua_call(L, 3, 0);
            return 0;
        }
        lua_pop(L, 1);
    }
    if (FindAccessor(L, mt, 2, &settersKey)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_pushvalue(L, 2);
        lua_call(L, 3, 0);
        return 0;
    }
    if (FindAccessor(L, mt, 2, &gettersKey)) {
        lua_pushfstring(L, "property '%s' is read-only", lua_tostring(L, 2));
        return 1;
    }
    lua_pushfstring(L, "field or property '%s' does not exist", lua_tostring(L, 2));
    return 1;
}

int Metamethods::StaticIndex(lua_State* L) {
    // (class table, key): static getters, then the base chain's members.
    lua_pushvalue(L, 1);
    for (;;) {
        RawGetKey(L, -1, &gettersKey);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_isfunction(L, -1)) {
                lua_pushvalue(L, 1);
                lua_pushvalue(L, 2);
                lua_call(L, 2, 1);
                return 1;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        RawGetKey(L, -1, &baseKey);
        lua_remove(L, -2);
        if (!lua_istable(L, -1)) return 0;
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1)) return 1;
        lua_pop(L, 1);
    }
}

int Metamethods::StaticNewIndex(lua_State* L) {
    // (class table, key, value): static setters; a read-only variable refuses; new keys are kept.
    if (FindAccessor(L, 1, 2, &settersKey)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_pushvalue(L, 2);
        lua_call(L, 3, 0);
        return 0;
    }
    if (FindAccessor(L, 1, 2, &gettersKey)) return luaL_error(L, "property '%s' is read-only", lua_tostring(L, 2));
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

int Metamethods::Gc(lua_State* L) {
    ObjectBox* box = LuaStack::ToBox(L, 1);
    if (!box) return 0;
    LuaState* state = LuaState::Get(L);
    if (box->identity && state && !state->Closing()) {
        // Drop the cache entry only when it still names this handle.
        lua_rawgeti(L, LUA_REGISTRYINDEX, state->CacheRef());
        HostObjects::PushCacheKey(L, box->identity);
        lua_rawget(L, -2);
        if (lua_rawequal(L, -1, 1)) {
            HostObjects::PushCacheKey(L, box->identity);
            lua_pushnil(L);
            lua_rawset(L, -4);
        }
        lua_pop(L, 2);
    }
    box->Release();
    box->~ObjectBox();
    box->magic = 0; // a finalised handle no longer reads as a host value
    return 0;
}

namespace {
// (element table, number) for an index without an element: within the length a fraction
// reads its whole part and a null element nil; past it the host array's error.
int SnapshotElementBody(lua_State* L) {
    double index = lua_tonumber(L, 2);
    lua_pushliteral(L, "Length");
    lua_rawget(L, 1);
    double length = lua_tonumber(L, -1);
    if (!(index >= 0) || index >= length) throw Zemble::IndexOutOfRangeException("Index was outside the bounds of the array.");
    lua_rawgeti(L, 1, static_cast<int>(index));
    return 1;
}

// The element table's __index: other keys are looked up as on the host array itself.
int SnapshotIndex(lua_State* L) {
    if (lua_type(L, 2) == LUA_TNUMBER) return Guarded<SnapshotElementBody>(L);
    lua_settop(L, 2);
    lua_pushlightuserdata(L, &snapshotBoxKey);
    lua_rawget(L, 1);
    lua_replace(L, 1);
    return Metamethods::InstanceIndex(L);
}
} // namespace

void Metamethods::FinishSnapshot(lua_State* L, int boxIndex, size_t length, lua_CFunction newIndex) {
    int elements = lua_gettop(L);
    lua_pushliteral(L, "Length");
    lua_pushnumber(L, static_cast<lua_Number>(length));
    lua_rawset(L, elements);
    lua_pushlightuserdata(L, &snapshotBoxKey);
    lua_pushvalue(L, boxIndex);
    lua_rawset(L, elements);
    // One metatable for every element table of the state.
    lua_pushlightuserdata(L, &snapshotMetaKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, SnapshotIndex);
        lua_setfield(L, -2, "__index");
        lua_pushlightuserdata(L, &snapshotMetaKey);
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_setmetatable(L, elements);

    // The box's own metatable: metamethods are read raw, so the class's are copied; the class
    // stays reachable as the base for member look-ups and writes.
    lua_createtable(L, 0, 8);
    int meta = lua_gettop(L);
    lua_getmetatable(L, boxIndex);
    int cls = lua_gettop(L);
    for (const char* name : {"__len", "__tostring", "__gc", "__eq"}) {
        lua_pushstring(L, name);
        lua_pushvalue(L, -1);
        lua_rawget(L, cls);
        lua_rawset(L, meta);
    }
    lua_pushlightuserdata(L, &infoKey);
    lua_pushvalue(L, -1);
    lua_rawget(L, cls);
    lua_rawset(L, meta);
    lua_pushlightuserdata(L, &baseKey);
    lua_pushvalue(L, cls);
    lua_rawset(L, meta);
    lua_pop(L, 1);
    lua_pushliteral(L, "__index");
    lua_pushvalue(L, elements);
    lua_rawset(L, meta);
    lua_pushliteral(L, "__newindex");
    lua_pushcfunction(L, newIndex);
    lua_rawset(L, meta);
    lua_setmetatable(L, boxIndex);
    lua_settop(L, elements - 1);
}

void Metamethods::PushSnapshotElements(lua_State* L, int boxIndex) {
    lua_getmetatable(L, boxIndex);
    lua_pushliteral(L, "__index");
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

int Metamethods::Eq(lua_State* L) { return Guarded<EqBody>(L); }
int Metamethods::ToString(lua_State* L) { return Guarded<ToStringBody>(L); }

} // namespace ZLua
