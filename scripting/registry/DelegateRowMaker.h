/*
 * MakeRow turns one delegate type into a DelegateFactory::Row: RowOps supplies the creators, check
 * and push as plain function pointers, and SigInfo reads arity, result and signature text off the
 * function type. AddRowPart runs MakeRow over one slice of the table and appends to the caller's
 * vector, so the table order holds when parts are added from 0 to 5. A row's install function
 * writes its operations into the static members of DelegateTraits, which belong to the delegate
 * type and not to a Lua state.
 */
#pragma once
// The per-row operations of the delegate factory, generated for each row of DelegateRows.inc.
// The rows are instantiated in parts (DelegateRows1.cpp .. DelegateRows6.cpp) so no one file builds all 179.
#include <cxxabi.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "platform/lua/Bridge.h"
#include "scripting/registry/DelegateFactory.h"
#include "scripting/registry/DelegateTypes.h"

namespace Takrel::detail {

using ZLua::LuaFunction;
using ZLua::LuaTable;
using ZLua::TypeId;


// Gives the type's name without its qualifiers and without one trailing star, so
// Zemble::GameObject* comes out as "GameObject". When demangling fails the raw type_info name is
// used instead, and free accepts the null pointer that leaves.
inline std::string Demangled(const std::type_info& info) {
    int status = 0;
    char* text = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : info.name();
    std::free(text);
    // Built once, since compiling a regex costs far more than using it. It strips qualifiers
    // inside template arguments too, so types that differ only in namespace get the same text.
    static const std::regex scope("[A-Za-z_][A-Za-z_0-9]*::");
    out = std::regex_replace(out, scope, "");
    if (!out.empty() && out.back() == '*') out.pop_back();
    return out;
}

// The kind of an argument or result, as the bridges sort them.
template <class T>
std::string Kind() {
    using U = std::remove_cvref_t<T>;
    // Marks the same arguments that Maker::Clear resets: non-const references to an enumeration.
    // The prefix is used in the last branch alone, because no enumeration matches the kinds before
    // it.
    std::string prefix = std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>> && std::is_enum_v<U> ? "out " : "";
    if constexpr (std::is_same_v<U, bool>) return "bool";
    else if constexpr (std::is_same_v<U, int>) return "int";
    else if constexpr (std::is_same_v<U, std::uint32_t>) return "uint";
    else if constexpr (std::is_same_v<U, char16_t>) return "char";
    else if constexpr (std::is_same_v<U, float>) return "float";
    else if constexpr (std::is_same_v<U, double>) return "double";
    else if constexpr (std::is_same_v<U, std::int64_t>) return "long";
    else if constexpr (std::is_same_v<U, std::uint64_t>) return "ulong";
    else if constexpr (std::is_same_v<U, std::string>) return "string";
    else if constexpr (std::is_same_v<U, std::any>) return "object";
    else if constexpr (std::is_same_v<U, std::vector<std::any>>) return "object[]";
    else if constexpr (std::is_same_v<U, std::vector<std::uint8_t>>) return "byte[]";
    else if constexpr (std::is_same_v<U, std::vector<float>>) return "float[]";
    else if constexpr (std::is_same_v<U, std::span<const std::uint8_t>>) return "buffer";
    else if constexpr (std::is_same_v<U, const std::type_info*>) return "Type";
    else return prefix + Demangled(typeid(U));
}

template <class Sig>
struct SigInfo;
template <class R, class... A>
struct SigInfo<R(A...)> {
    static constexpr int kArity = static_cast<int>(sizeof...(A));
    static constexpr bool kResult = !std::is_void_v<R>;
    // The fold runs left to right and adds a separator only once args holds something: void(int,
    // const std::string&) gives "void(int, string)".
    static std::string Text() {
        std::string args;
        ((args += (args.empty() ? "" : ", ") + Kind<A>()), ...);
        return (std::is_void_v<R> ? std::string("void") : Kind<R>()) + "(" + args + ")";
    }
};

// Holds static functions only, so their addresses fit both the plain pointers in Row and the trait
// slots.
template <class D>
struct RowOps {
    using Sig = typename detail::DelegateShape<D>::Sig;
    using M = detail::Maker<D, Sig>;
    using BridgeType = typename M::BridgeType;

    // The id and the object are set together from the same D. As relies on that: it compares ids
    // and then casts the untyped pointer.
    static DelegateValue Wrap(D d) { return DelegateValue{ZLua::TypeIdOf<D>(), std::make_shared<D>(std::move(d))}; }

    // The delegate traits' creator: the bridge recorded for the function (and self table) in
    // its Lua state when it is alive and of this signature, else a new one, recorded.
    static D Recorded(std::shared_ptr<LuaFunction> fn, std::shared_ptr<LuaTable> self, bool withSelf) {
        // Without a usable function Create answers with the type's shared empty delegate, and
        // nothing is recorded.
        if (!fn || fn->Reference() <= 0) return DelegateFactory::Create<D>(nullptr, nullptr, withSelf);
        // Read before fn is moved into the new bridge below.
        ZLua::LuaState* state = fn->State();
        // The second half of the record's key: -1 without a self, 0 for a method call whose self
        // table is null or has no live reference, otherwise the table's reference number. One
        // function used both ways therefore has two keys.
        int selfRef = withSelf ? (self && self->Reference() > 0 ? self->Reference() : 0) : -1;
        if (state) {
            // The cast gives null both when nothing is recorded and when the recorded bridge has
            // another signature. BridgeType depends on the signature alone, so two delegate types
            // of equal signature can share one bridge.
            auto recorded = std::dynamic_pointer_cast<BridgeType>(state->FindDelegate(fn->Reference(), selfRef));
            if (recorded && recorded->Function() && recorded->Function()->Reference() > 0 && recorded->WithSelf() == withSelf)
                return M::Over(recorded, withSelf);
        }
        // A recorded bridge of another signature (the same function used for another delegate
        // type) is left to its delegates; this type gets a bridge of its own.
        auto bridge = std::make_shared<BridgeType>(std::move(fn), withSelf ? std::move(self) : nullptr, withSelf);
        // fn is empty after the move, so the reference number is read through the bridge.
        if (state) state->RecordDelegate(bridge->Function()->Reference(), selfRef, bridge);
        return M::Over(bridge, withSelf);
    }
    // The form of Recorded for callers that know the type only at run time: the same lookup, with
    // the result wrapped together with its type id.
    static DelegateValue CreateRecorded(std::shared_ptr<LuaFunction> fn, std::shared_ptr<LuaTable> self, bool withSelf) {
        return Wrap(Recorded(std::move(fn), std::move(self), withSelf));
    }

    // nil, a host delegate of exactly D, or a collected host value.
    static bool Check(lua_State* L, int index) {
        // A bare Lua function is refused here, and so is an index with no value, whose type is
        // LUA_TNONE and not nil.
        int t = lua_type(L, index);
        if (t == LUA_TNIL) return true;
        if (t != LUA_TUSERDATA) return false;
        ZLua::ObjectBox* box = ZLua::LuaStack::ToBox(L, index);
        if (!box) return false;
        // Tested before the class, so an emptied box passes whatever class it had.
        if (!box->Object()) return true;
        return box->cls->type == ZLua::TypeIdOf<D>();
    }
    static void Push(lua_State* L, const D& d) { ZLua::DelegateStackTraits<D>::PushDefault(L, d); }
    // An empty value becomes nil before its type is looked at. Otherwise As throws when the value
    // holds another delegate type.
    static void PushValue(lua_State* L, const DelegateValue& value) {
        if (!value.delegate) lua_pushnil(L);
        else Push(L, value.template As<D>());
    }

    static void Install() {
        ZLua::DelegateTraits<D>::creator = &Recorded;
        ZLua::DelegateTraits<D>::check = &Check;
        ZLua::DelegateTraits<D>::push = &Push;
    }
    // The creators kept in Row do not read these slots, so they can still be called afterwards.
    static void Uninstall() {
        ZLua::DelegateTraits<D>::creator = nullptr;
        ZLua::DelegateTraits<D>::check = nullptr;
        ZLua::DelegateTraits<D>::push = nullptr;
    }
};

// module and luaName are kept as bare pointers, so they must outlive the row, as string literals
// do. Only fullName is a copy.
template <class D>
DelegateFactory::Row MakeRow(int number, const char* module, const char* luaName) {
    using Ops = RowOps<D>;
    using Info = SigInfo<typename Ops::Sig>;
    DelegateFactory::Row row;
    row.number = number;
    row.module = module;
    row.luaName = luaName;
    row.fullName = std::string(module) + "." + luaName;
    row.type = ZLua::TypeIdOf<D>();
    // A type without a FunctionOf entry keeps the defaults: functionType -1 and plain false.
    if constexpr (requires { typename ZLua::detail::FunctionOf<D>::type; }) {
        using F = typename ZLua::detail::FunctionOf<D>::type;
        row.functionType = ZLua::TypeIdOf<F>();
        row.plain = std::is_same_v<D, F> || std::is_same_v<D, Zemble::Delegate<typename Ops::Sig>>;
    }
    row.arity = Info::kArity;
    row.hasResult = Info::kResult;
    row.signature = Info::Text();
    row.constructor = &ZLua::Guarded<&ZLua::DelegateConstructor<D>>;
    row.create = [](std::shared_ptr<LuaFunction> fn, std::shared_ptr<LuaTable> self, bool withSelf) {
        return Ops::Wrap(DelegateFactory::Create<D>(std::move(fn), std::move(self), withSelf));
    };
    row.install = &Ops::Install;
    row.uninstall = &Ops::Uninstall;
    row.createRecorded = &Ops::CreateRecorded;
    row.push = &Ops::PushValue;
    row.check = &Ops::Check;
    return row;
}


// Six parts of 30 cover numbers 1 to 180, and the last one starts at 151. A row numbered 181 would
// match no part and be left out without an error, so both constants must grow with the table.
inline constexpr int kRowsPerPart = 30;
inline constexpr int kRowParts = 6;

// Makes the row's type depend on Part. Without that dependence the compiler could instantiate
// MakeRow for a row even in the discarded branch, and every part would build the whole table.
template <int Part, class T>
struct PartType {
    using type = T;
};

// Appends the rows of one part, in table order.
template <int Part>
void AddRowPart(std::vector<DelegateFactory::Row>& rows) {
// The number picks the part by integer division: row 30 gives 29 / 30 = 0 and row 31 gives 30 / 30
// = 1. The type comes last, as variable arguments, because a template argument list may hold
// commas that the preprocessor would split on.
#define ZREG_DELEGATE_ROW(N, MOD, NAME, ...) \
    if constexpr ((N - 1) / kRowsPerPart == Part) rows.push_back(MakeRow<typename PartType<Part, __VA_ARGS__>::type>(N, MOD, NAME));
#include "scripting/registry/DelegateRows.inc"
#undef ZREG_DELEGATE_ROW
}

// Keeps files that include this header from instantiating the parts themselves. Each part has its
// one explicit instantiation in a DelegateRows file, so a new part needs a line here and a file of
// its own.
extern template void AddRowPart<0>(std::vector<DelegateFactory::Row>&);
extern template void AddRowPart<1>(std::vector<DelegateFactory::Row>&);
extern template void AddRowPart<2>(std::vector<DelegateFactory::Row>&);
extern template void AddRowPart<3>(std::vector<DelegateFactory::Row>&);
extern template void AddRowPart<4>(std::vector<DelegateFactory::Row>&);
extern template void AddRowPart<5>(std::vector<DelegateFactory::Row>&);

} // namespace Takrel::detail
