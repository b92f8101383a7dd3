#pragma once
// A Lua value of any type held by the host: nil, boolean, number, string, the 64-bit values, or a
// reference to a function, table or host value (which pushes back as the same Lua value).
// RestArgs gathers the trailing arguments of a call (a host method's rest parameter).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaRef.h"

namespace ZLua {

class Variant {
public:
    enum class Kind { Nil, Boolean, Number, String, Int64, UInt64, Function, Table, HostValue, Other };

    Variant() = default;
    Variant(bool b) : kind_(Kind::Boolean), boolean_(b) {}
    Variant(double n) : kind_(Kind::Number), number_(n) {}
    Variant(int n) : kind_(Kind::Number), number_(n) {}
    Variant(std::string s) : kind_(Kind::String), text_(std::move(s)) {}
    Variant(const char* s) : kind_(Kind::String), text_(s) {}
    static Variant FromInt64(int64_t v);
    static Variant FromUInt64(uint64_t v);

    // Any value at index; a function, table, userdata or thread is kept by reference.
    static Variant Read(lua_State* L, int index);
    void Push(lua_State* L) const;

    Kind GetKind() const { return kind_; }
    bool IsNil() const { return kind_ == Kind::Nil; }
    bool Boolean() const { return boolean_; }
    double Number() const { return number_; }
    const std::string& Text() const { return text_; }
    uint64_t Bits() const { return bits_; }
    const std::shared_ptr<LuaRef>& Reference() const { return ref_; }
    // The host object of a host value, as T (null when it is not one).
    template <class T>
    T* As() const;

private:
    Kind kind_ = Kind::Nil;
    bool boolean_ = false;
    double number_ = 0;
    uint64_t bits_ = 0;
    std::string text_;
    std::shared_ptr<LuaRef> ref_;
    void* object_ = nullptr;     // host value: the object as its class's pointer
    const ClassInfo* cls_ = nullptr;
};

struct RestArgs {
    std::vector<Variant> values;
};

template <>
struct StackTraits<Variant> {
    static Variant Check(lua_State* L, int i) { return Variant::Read(L, i); }
    static Variant Get(lua_State* L, int i) { return Variant::Read(L, i); }
    static bool Test(lua_State*, int) { return true; }
    static void Push(lua_State* L, const Variant& v) { v.Push(L); }
};

// Rest arguments: every value from the position to the top.
template <>
struct StackTraits<RestArgs> {
    static RestArgs Check(lua_State* L, int i) {
        RestArgs rest;
        for (int k = i; k <= lua_gettop(L); ++k) rest.values.push_back(Variant::Read(L, k));
        return rest;
    }
    static RestArgs Get(lua_State* L, int i) { return Check(L, i); }
    static bool Test(lua_State*, int) { return true; }
    // Each value as a separate Lua value.
    static void Push(lua_State* L, const RestArgs& v) {
        for (const auto& x : v.values) x.Push(L);
    }
};

template <class T>
T* Variant::As() const {
    if (kind_ != Kind::HostValue || !cls_ || !ref_ || !ref_->IsAlive()) return nullptr;
    lua_State* L = ref_->L();
    ref_->Push(L);
    T* out = nullptr;
    if (ObjectBox* box = LuaStack::ToBox(L, -1)) out = static_cast<T*>(CastBox(box, TypeIdOf<T>()));
    lua_pop(L, 1);
    return out;
}

} // namespace ZLua
