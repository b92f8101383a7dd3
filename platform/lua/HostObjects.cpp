#include "platform/lua/HostObjects.h"

#include <climits>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/ComponentRegistry.h"
#include "platform/lua/CacheSlots.h"
#include "platform/lua/Metamethods.h"

namespace ZLua {

void HostObjects::InitKind(LuaState& state, ClassInfo& cls, ClassKind kind, bool engineObject) {
    cls.kindKnown = true;
    if (cls.kind != ClassKind::StaticLibrary) cls.kind = kind;
    cls.engineObject = engineObject;
    if (engineObject) {
        // One __eq value for every engine class: LuaJIT only calls __eq when both sides share it.
        lua_State* L = state.L();
        state.PushClassTable(cls);
        lua_pushliteral(L, "__eq");
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.EqRef());
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

namespace {
// A handle that still stands for the object now at its address: a handle whose object is gone
// (a destroyed engine object whose address was reused) does not stand for the new object; a
// holder gives its object only while the object is not destroyed, so one question covers both.
// A host object replaced at the same address is told by its generation.
bool Live(const ObjectBox* box) {
    return box && box->magic == ObjectBox::kMagic && box->holder && box->holder->Get(box->pointer) && box->holder->Current(box->identity);
}
// A handle the cache may hand out for an object of `type`.
bool Serves(const ObjectBox* box, TypeId type) { return Live(box) && (box->cls->type == type || IsA(box->cls, type)); }

// The handle the cache holds for the address, left on top of the cache thread; null (and the
// thread as it was) when there is none. Looked up on the cache thread, where the cache stays at
// index 1 and its slot front at 2; nothing here runs Lua code or allocates (the slots are array
// slots made with the table). Both tables hold only handles (or nothing), so a plain pointer read
// is enough: this runs for every object an event or delegate hands to Lua.
ObjectBox* FindHeld(lua_State* cache, void* identity) {
    const int slot = CacheSlots::Of(identity);
    lua_rawgeti(cache, CacheSlots::kThreadIndex, slot);
    auto* box = static_cast<ObjectBox*>(lua_touserdata(cache, -1));
    if (box && box->identity == identity) return box;
    lua_settop(cache, CacheSlots::kThreadIndex);
    HostObjects::PushCacheKey(cache, identity);
    lua_rawget(cache, 1);
    box = static_cast<ObjectBox*>(lua_touserdata(cache, -1));
    if (!box) {
        lua_settop(cache, CacheSlots::kThreadIndex);
        return nullptr;
    }
    // The slot takes the handle for the next push of this object.
    lua_pushvalue(cache, -1);
    lua_rawseti(cache, CacheSlots::kThreadIndex, slot);
    return box;
}

// The handle takes a more derived class: its metatable and its pointer follow.
void Upgrade(lua_State* L, int index, ObjectBox* box, const ClassInfo& cls, void* pointer) {
    box->cls = &cls;
    box->pointer = pointer;
    LuaState::PushClassTable(L, cls);
    lua_setmetatable(L, index < 0 ? index - 1 : index);
}
} // namespace

bool HostObjects::PushCached(lua_State* L, LuaState& state, void* identity, TypeId type) {
    lua_State* cache = state.CacheThread();
    ObjectBox* box = FindHeld(cache, identity);
    if (!box) return false;
    if (Serves(box, type)) {
        lua_xmove(cache, L, 1);
        return true;
    }
    lua_settop(cache, CacheSlots::kThreadIndex);
    return false;
}

bool HostObjects::PushHeld(lua_State* L, LuaState& state, void* identity, ClassInfo& cls, void* pointer) {
    lua_State* cache = state.CacheThread();
    ObjectBox* box = FindHeld(cache, identity);
    if (!box) return false;
    if (!Serves(box, cls.type)) {
        // A handle of a base class of the one now known: the script's value becomes that class.
        if (!Live(box) || !IsA(&cls, box->cls->type)) {
            lua_settop(cache, CacheSlots::kThreadIndex);
            return false;
        }
        Upgrade(cache, -1, box, cls, pointer);
    }
    lua_xmove(cache, L, 1);
    return true;
}

ClassInfo* HostObjects::MostDerivedClass(LuaState& state, Zemble::Object* object, void*& pointer) {
    if (ClassInfo* found = state.FindClass(HostTypes::Find(typeid(*object))); found && found->registered) {
        pointer = dynamic_cast<void*>(object);
        return found;
    }
    auto* component = dynamic_cast<Zemble::Component*>(object);
    if (!component) return nullptr;
    for (const Zemble::ComponentType* type = &component->GetType(); type; type = type->base()) {
        if (ClassInfo* found = state.FindClass(HostTypes::Find(type->cppType())); found && found->registered) {
            pointer = type->FromComponent(component);
            return found;
        }
    }
    return nullptr;
}

bool HostObjects::Refine(lua_State* L, int index) {
    ObjectBox* box = LuaStack::ToBox(L, index);
    if (!box || box->cls->kind != ClassKind::Class || !box->holder) return false;
    Zemble::Object* object = box->holder->EngineObject();
    LuaState* state = object ? LuaState::Get(L) : nullptr;
    if (!state) return false;
    void* pointer = nullptr;
    ClassInfo* found = MostDerivedClass(*state, object, pointer);
    if (!found || found == box->cls || !IsA(found, box->cls->type)) return false;
    Upgrade(L, index, box, *found, pointer);
    return true;
}

ObjectBox* HostObjects::NewBox(lua_State* L, LuaState& state, ClassInfo& cls, void* pointer, void* identity) {
    void* memory = lua_newuserdata(L, sizeof(ObjectBox));
    auto* box = new (memory) ObjectBox();
    box->cls = &cls;
    box->pointer = pointer;
    box->identity = identity;
    LuaState::PushClassTable(L, cls);
    lua_setmetatable(L, -2);
    if (identity) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, state.CacheRef());
        PushCacheKey(L, identity);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
        // The new handle replaces the cache's entry, so it takes the object's slot as well.
        lua_State* cache = state.CacheThread();
        lua_pushvalue(L, -1);
        lua_xmove(L, cache, 1);
        lua_rawseti(cache, CacheSlots::kThreadIndex, CacheSlots::Of(identity));
    }
    return box;
}

void HostObjects::PushEnumValue(lua_State* L, ClassInfo& cls, int64_t value) {
    // Getters push enum values on every read: the values table has its own registry slot, so a
    // value seen before costs two look-ups. The table also hangs in the class table (made once
    // with it), so both reach the same handles.
    if (cls.valuesRef == LUA_NOREF) {
        LuaState::PushClassTable(L, cls);
        lua_pushlightuserdata(L, Metamethods::ValuesKey());
        lua_rawget(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlightuserdata(L, Metamethods::ValuesKey());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        cls.valuesRef = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pop(L, 1);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.valuesRef);
    // The values table holds only handles, and an int-valued key is the same key either way.
    if (value >= INT_MIN && value <= INT_MAX) {
        lua_rawgeti(L, -1, static_cast<int>(value));
    } else {
        lua_pushnumber(L, static_cast<lua_Number>(value));
        lua_rawget(L, -2);
    }
    if (lua_touserdata(L, -1)) {
        lua_replace(L, -2);
        return;
    }
    lua_pop(L, 1);
    ObjectBox* box = NewBox(L, *LuaState::Get(L), cls, nullptr, nullptr);
    box->enumValue = value;
    lua_pushnumber(L, static_cast<lua_Number>(value));
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_replace(L, -2);
}

} // namespace ZLua
