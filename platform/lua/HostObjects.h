#pragma once
// Pushing host values into Lua and taking them back: objects through the per-state cache (one
// Lua value per host object) with their actual run-time class, struct copies, enum values.
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/base/HostGeneration.h"
#include "platform/lua/LuaStack.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/ObjectBox.h"

namespace ZLua {

// Holds an object whose lifetime the host guarantees (process-wide singletons). A singleton
// replaced at the same address retires it: the cache then makes the new one its own handle.
class BorrowedHolder final : public Holder {
public:
    explicit BorrowedHolder(const void* identity) : generation_(Zemble::HostGeneration::Of(identity)) {}
    bool Current(const void* identity) const override { return Zemble::HostGeneration::Of(identity) == generation_; }

private:
    std::uint32_t generation_;
};

// Holds a value that lives inside an engine object (a component's own list) for as long as
// that owner lives: once the owner is destroyed the handle reads as gone, so a script that kept
// it gets the null-reference error instead of the freed memory, and the cache never serves it.
class InsideHolder final : public Holder {
public:
    explicit InsideHolder(const Zemble::Object* owner) : life_(owner->life()) {}
    void* Get(void* pointer) const override { return life_->object ? pointer : nullptr; }
    bool Destroyed() const override { return life_->object == nullptr; }
    bool Current(const void*) const override { return life_->object != nullptr; }

private:
    std::shared_ptr<Zemble::ObjectLife> life_;
};

class HostObjects {
public:
    // The class of T in this state, reserved on first use with T's kind.
    template <class T>
    static ClassInfo& ClassOf(LuaState& state);

    // An object push: nil for null and for a destroyed engine object; the cached handle when
    // the object is already in Lua; else a new handle of its run-time class.
    template <class T>
    static void Push(lua_State* L, T* object);
    template <class T>
    static void Push(lua_State* L, const std::shared_ptr<T>& object);
    // A value inside a live engine object, as itself (not a copy), tied to the owner's life.
    template <class T>
    static void PushInside(lua_State* L, T* value, const Zemble::Object* owner);
    // A boxed copy of a struct (never cached: every push is its own value).
    template <class T>
    static void PushValue(lua_State* L, const T& value);
    // An enum value (one cached handle per value and type).
    template <class E>
    static void PushEnum(lua_State* L, E value) {
        LuaState* state = LuaState::Get(L);
        PushEnumValue(L, ClassOf<E>(*state), static_cast<int64_t>(value));
    }
    static void PushEnumValue(lua_State* L, ClassInfo& cls, int64_t value);

    // The shared owner of the object at index, typed; null when nil or not shared-owned.
    template <class T>
    static std::shared_ptr<T> CheckShared(lua_State* L, int index);
    // Typed read of a struct: a copy; nil fails with the null-reference error.
    template <class T>
    static T CheckValue(lua_State* L, int index);
    // Typed read of an enum: exactly that enum type; nil fails with the null-reference error.
    template <class E>
    static E CheckEnum(lua_State* L, int index);
    template <class E>
    static bool TestEnum(lua_State* L, int index);
    // Replaces the struct held by the handle at index (write-back of a changed copy).
    template <class T>
    static void WriteBack(lua_State* L, int index, const T& value);

    // The object cache's key for an object's address. A number where it holds the address
    // exactly: LuaJIT maps a light userdata through its pointer segments on every push, and
    // every object an event or delegate hands to Lua is looked up here.
    static void PushCacheKey(lua_State* L, const void* identity) {
        const auto bits = reinterpret_cast<std::uintptr_t>(identity);
        if (bits < (std::uintptr_t{1} << 53)) lua_pushnumber(L, static_cast<lua_Number>(bits));
        else lua_pushlightuserdata(L, const_cast<void*>(identity));
    }
    // Finishes a new handle: a cached lookup first when identity is set.
    // Returns true when a cached handle was pushed; otherwise a fresh box is on the stack.
    static bool PushCached(lua_State* L, LuaState& state, void* identity, TypeId type);
    static ObjectBox* NewBox(lua_State* L, LuaState& state, ClassInfo& cls, void* pointer, void* identity);
    static void InitKind(LuaState& state, ClassInfo& cls, ClassKind kind, bool engineObject);

    // The most derived bound class of an engine object: the class of its run-time type when
    // that is bound, else (a component) the nearest bound class up its component type chain;
    // null when neither is. `pointer` becomes the object as that class's pointer.
    static ClassInfo* MostDerivedClass(LuaState& state, Zemble::Object* object, void*& pointer);
    // Gives the engine object's handle at index the most derived class bound for it now, when
    // that derives from the class it has (a class registered after the handle was made); true
    // when the handle's class changed.
    static bool Refine(lua_State* L, int index);

private:
    // The handle Lua holds for the object, pushed when its class is `cls` or derives from it,
    // or when `cls` derives from the handle's class: the handle then takes `cls` (and `pointer`),
    // so one object keeps one value whose class is the most derived any push has known.
    static bool PushHeld(lua_State* L, LuaState& state, void* identity, ClassInfo& cls, void* pointer);
    template <class T>
    static void PushObject(lua_State* L, T* object, const std::shared_ptr<T>* owner);
};

template <class T>
ClassInfo& HostObjects::ClassOf(LuaState& state) {
    ClassInfo& cls = state.Class(TypeIdOf<T>());
    if (!cls.kindKnown) {
        InitKind(state, cls, std::is_enum_v<T> ? ClassKind::Enum : ClassKind::Class, IsEngineObject<T>);
    }
    return cls;
}

template <class T>
void HostObjects::PushObject(lua_State* L, T* object, const std::shared_ptr<T>* owner) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    LuaState* state = LuaState::Get(L);
    void* pointer = object;
    void* identity = object;
    bool exact = true;
    if constexpr (std::is_polymorphic_v<T>) {
        identity = dynamic_cast<void*>(object);
        exact = typeid(*object) == typeid(T);
    }
    if constexpr (IsEngineObject<T>) {
        typename EngineTraits<T>::Holder probe(object);
        if (probe.Destroyed()) {
            lua_pushnil(L);
            return;
        }
    }
    // An object of exactly T that Lua already holds needs no class look-up: the most common
    // push, every event argument seen before.
    if (exact && PushCached(L, *state, identity, TypeIdOf<T>())) return;
    ClassInfo* cls = &ClassOf<T>(*state);
    if constexpr (std::is_base_of_v<Zemble::Object, T>) {
        // An engine object goes to Lua with the most derived class bound for it, whichever
        // member's type hands it over (a base result, or an exact type without a binding).
        if (!exact || !cls->registered) {
            void* derived = pointer;
            if (ClassInfo* found = MostDerivedClass(*state, object, derived); found && (!cls->registered || IsA(found, cls->type))) {
                cls = found;
                pointer = derived;
            }
        }
        if (PushHeld(L, *state, identity, *cls, pointer)) return;
    } else if constexpr (std::is_polymorphic_v<T>) {
        if (!exact) {
            // An interface or base result goes to Lua with its actual class when that is known.
            if (ClassInfo* found = state->FindClass(HostTypes::Find(typeid(*object))); found && found->tableRef >= 0) {
                cls = found;
                pointer = identity;
            }
            if (PushHeld(L, *state, identity, *cls, pointer)) return;
        }
    }
    ObjectBox* box = NewBox(L, *state, *cls, pointer, identity);
    if constexpr (IsEngineObject<T>) {
        box->template Emplace<typename EngineTraits<T>::Holder>(object);
    } else {
        if (owner) {
            box->template Emplace<SharedHolder>(std::shared_ptr<void>(*owner, pointer));
        } else if constexpr (requires { object->weak_from_this(); }) {
            if (auto shared = object->weak_from_this().lock()) box->template Emplace<SharedHolder>(std::shared_ptr<void>(shared, pointer));
            else box->template Emplace<BorrowedHolder>(identity);
        } else {
            box->template Emplace<BorrowedHolder>(identity);
        }
    }
}

template <class T>
void HostObjects::Push(lua_State* L, T* object) {
    PushObject<T>(L, object, nullptr);
}

template <class T>
void HostObjects::Push(lua_State* L, const std::shared_ptr<T>& object) {
    PushObject<T>(L, object.get(), &object);
}

template <class T>
void HostObjects::PushInside(lua_State* L, T* value, const Zemble::Object* owner) {
    if (!value || !owner || !owner->life()->object) {
        lua_pushnil(L);
        return;
    }
    LuaState* state = LuaState::Get(L);
    if (PushCached(L, *state, value, TypeIdOf<T>())) return;
    ObjectBox* box = NewBox(L, *state, ClassOf<T>(*state), value, value);
    box->Emplace<InsideHolder>(owner);
}

template <class T>
void HostObjects::PushValue(lua_State* L, const T& value) {
    LuaState* state = LuaState::Get(L);
    ClassInfo& cls = ClassOf<T>(*state);
    auto copy = std::make_shared<T>(value);
    ObjectBox* box = NewBox(L, *state, cls, copy.get(), nullptr);
    box->Emplace<SharedHolder>(std::move(copy));
}

template <class T>
std::shared_ptr<T> HostObjects::CheckShared(lua_State* L, int index) {
    void* p = LuaStack::CheckObject(L, index, TypeIdOf<T>());
    if (!p) return nullptr;
    ObjectBox* box = LuaStack::ToBox(L, index);
    std::shared_ptr<void> owner = box->holder ? box->holder->Owner() : nullptr;
    if (!owner) return nullptr;
    return std::shared_ptr<T>(owner, static_cast<T*>(p));
}

template <class T>
T HostObjects::CheckValue(lua_State* L, int index) {
    void* p = LuaStack::CheckObject(L, index, TypeIdOf<T>());
    if (!p) LuaStack::ThrowNullReference();
    return *static_cast<T*>(p);
}

template <class E>
bool HostObjects::TestEnum(lua_State* L, int index) {
    ObjectBox* box = LuaStack::ToBox(L, index);
    return box && box->cls->type == TypeIdOf<E>();
}

template <class E>
E HostObjects::CheckEnum(lua_State* L, int index) {
    int t = lua_type(L, index);
    if (t == LUA_TNIL || t == LUA_TNONE) LuaStack::ThrowNullReference();
    ObjectBox* box = LuaStack::ToBox(L, index);
    if (!box) LuaStack::ThrowArgError(L, index, DisplayNameOf<E>(), LuaStack::TypeNameAt(L, index));
    if (box->cls->type != TypeIdOf<E>()) LuaStack::ThrowArgError(L, index, DisplayNameOf<E>(), box->cls->fullName);
    return static_cast<E>(box->enumValue);
}

template <class T>
void HostObjects::WriteBack(lua_State* L, int index, const T& value) {
    ObjectBox* box = LuaStack::ToBox(L, index);
    if (!box) return;
    if (void* p = CastBox(box, TypeIdOf<T>())) *static_cast<T*>(p) = value;
}

} // namespace ZLua
