#pragma once
// DelegateFactory: turns Lua functions into host delegates of the 179 delegate types the scripts
// can supply (DelegateRows.inc). Per type it has a creator, a type check and a push, installed
// into the binding layer's per-type slots by Register; CreateDelegate and SubtractDelegate work on
// a type known only at run time.
//
//   DelegateFactory::Init();                                   // once per Lua state, after Bind
//   auto d = DelegateFactory::CreateDelegate<Zemble::Delegate<void(int)>>(fn);   // typed
//   DelegateValue v = DelegateFactory::CreateDelegate(TypeIdOf<D>(), fn);       // by type id
//
// A delegate from a Lua function has a bridge as its target (DelegateBridge.h). Delegates made
// again from the same function (and self table) compare equal, so removal from events finds
// them. Without a function, every request gives the type's one shared do-nothing delegate.
#include <lua.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/base/Delegate.h"
#include "platform/lua/HostTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"
#include "scripting/registry/DelegateBridge.h"

namespace Takrel {

// A delegate of a type known at run time.
struct DelegateValue {
    ZLua::TypeId type = -1;
    std::shared_ptr<void> delegate; // a D

    template <class D>
    const D& As() const {
        if (type != ZLua::TypeIdOf<D>() || !delegate) throw Zemble::InvalidOperationException("delegate of another type");
        return *static_cast<const D*>(delegate.get());
    }
};

class DelegateFactory {
public:
    using DelegateCreate = std::function<DelegateValue(std::shared_ptr<ZLua::LuaFunction>, std::shared_ptr<ZLua::LuaTable>, bool withSelf)>;

    // One row of the delegate-type table.
    struct Row {
        int number = 0;
        const char* module = "";   // the Lua module of its constructor
        const char* luaName = "";  // the constructor's name there
        std::string fullName;      // module.luaName, the type's name in texts
        ZLua::TypeId type = -1;
        // The callback of its signature (a plain host callback parameter) and whether this
        // type is the plain delegate of that signature.
        ZLua::TypeId functionType = -1;
        bool plain = false;
        int arity = 0;
        bool hasResult = false;
        std::string signature;     // "R(A1, A2)" in the kinds of the bridges
        lua_CFunction constructor = nullptr; // the Lua delegate constructor
        DelegateCreate create;     // the raw creator (no weak record)
        void (*install)() = nullptr;
        void (*uninstall)() = nullptr;
        DelegateValue (*createRecorded)(std::shared_ptr<ZLua::LuaFunction>, std::shared_ptr<ZLua::LuaTable>, bool withSelf) = nullptr;
        void (*push)(lua_State* L, const DelegateValue& value) = nullptr;
        bool (*check)(lua_State* L, int index) = nullptr;
    };

    // Register, nothing else.
    static void Init();
    // Clears the creators table and fills it with one entry per row, and installs every row's
    // creator, check and push into the binding layer's slots. Run again, it starts afresh.
    static void Register();
    // Empties the table and the slots (a state shutting down for good, and tests).
    static void Unregister();

    static const std::vector<Row>& Rows();
    static const Row* FindRow(ZLua::TypeId type);
    static std::size_t CreatorCount();
    static bool IsRegistered(ZLua::TypeId type);

    // ---- run-time type ----
    static DelegateValue CreateDelegate(ZLua::TypeId type, std::shared_ptr<ZLua::LuaFunction> fn);
    static DelegateValue CreateDelegate(ZLua::TypeId type, std::shared_ptr<ZLua::LuaFunction> fn, std::shared_ptr<ZLua::LuaTable> self);

    // ---- typed ----
    template <class D>
    static D CreateDelegate(std::shared_ptr<ZLua::LuaFunction> fn) {
        return CreateDelegate(ZLua::TypeIdOf<D>(), std::move(fn)).template As<D>();
    }
    template <class D>
    static D CreateDelegate(std::shared_ptr<ZLua::LuaFunction> fn, std::shared_ptr<ZLua::LuaTable> self) {
        return CreateDelegate(ZLua::TypeIdOf<D>(), std::move(fn), std::move(self)).template As<D>();
    }
    // The raw creator of D: a new bridge every call (no weak record), the empty delegate
    // without a usable function.
    template <class D>
    static D Create(std::shared_ptr<ZLua::LuaFunction> fn, std::shared_ptr<ZLua::LuaTable> self, bool withSelf);
    // The shared do-nothing delegate of D.
    template <class D>
    static const D& Empty();

    // d without its first entry that calls fn (none when nothing is left); d when none does.
    template <class D>
    static D SubtractDelegate(const D& d, const std::shared_ptr<ZLua::LuaFunction>& fn);
    // d without its first entry equal to e (same bridge function and self table); a delegate
    // not made from Lua is removed the plain way.
    template <class D>
    static D SubtractDelegate(const D& d, const D& e);
    // The older name of the same removal from a delegate list.
    template <class D>
    static D RemoveDelegate(const D& list, const D& d) {
        return SubtractDelegate(list, d);
    }

    // The bridge behind a delegate entry, or null when it is not a Lua-backed one.
    template <class D>
    static ZLua::LuaDelegate* BridgeOf(const D& d, std::size_t entry);
};

namespace detail {

template <class D>
struct DelegateShape;
template <class R, class... A>
struct DelegateShape<Zemble::Delegate<R(A...)>> {
    using Sig = R(A...);
    static constexpr bool kIdentity = true;
};
template <class G, class R, class... A>
struct DelegateShape<Zemble::NamedDelegate<G, R(A...)>> {
    using Sig = R(A...);
    static constexpr bool kIdentity = true;
};
template <class R, class... A>
struct DelegateShape<std::function<R(A...)>> {
    using Sig = R(A...);
    static constexpr bool kIdentity = false;
};

template <class D, class Sig>
struct Maker;
template <class D, class R, class... A>
struct Maker<D, R(A...)> {
    using BridgeType = DelegateBridge<R(A...)>;
    static D Empty() {
        return D([](A... args) -> R {
            // Ignores its arguments; an out argument gets the enumeration's zero value.
            (Clear<A>(args), ...);
            return ::Takrel::Bridge::Zero<R>();
        });
    }
    template <class T>
    static void Clear(std::remove_reference_t<T>& value) {
        if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>> && std::is_enum_v<std::remove_reference_t<T>>)
            value = std::remove_reference_t<T>{};
        else
            (void)value;
    }
    static D Over(const std::shared_ptr<BridgeType>& bridge, bool asMethod) {
        if constexpr (DelegateShape<D>::kIdentity) {
            // Identity: the function's reference number and the self table's, so a delegate made
            // again from the same function equals this one.
            auto key = reinterpret_cast<const void*>(static_cast<intptr_t>(bridge->Function() ? bridge->Function()->Reference() : 0));
            auto self = reinterpret_cast<const void*>(static_cast<intptr_t>(bridge->Self() ? bridge->Self()->Reference() : 0));
            std::shared_ptr<void> keep = std::static_pointer_cast<ZLua::LuaDelegate>(bridge);
            BridgeType* raw = bridge.get();
            if (asMethod) {
                return D(Zemble::Delegate<R(A...)>::FromIdentity(
                    Zemble::DelegateIdentity::Key(key, self, &typeid(ZLua::LuaDelegate)), [raw](A... args) -> R { return raw->CallAsMethod(static_cast<A&&>(args)...); },
                    std::move(keep)));
            }
            return D(Zemble::Delegate<R(A...)>::FromIdentity(
                Zemble::DelegateIdentity::Key(key, self, &typeid(ZLua::LuaDelegate)), [raw](A... args) -> R { return raw->Call(static_cast<A&&>(args)...); },
                std::move(keep)));
        } else {
            // A plain function holds the only hold on its bridge, and the call may replace that
            // function (a script reassigning the callback it is running from): the call keeps
            // its own.
            if (asMethod)
                return D([bridge](A... args) -> R {
                    const std::shared_ptr<BridgeType> keep = bridge;
                    return keep->CallAsMethod(static_cast<A&&>(args)...);
                });
            return D([bridge](A... args) -> R {
                const std::shared_ptr<BridgeType> keep = bridge;
                return keep->Call(static_cast<A&&>(args)...);
            });
        }
    }
};

} // namespace detail

template <class D>
const D& DelegateFactory::Empty() {
    // Made on first need and kept for the process.
    static const D empty = detail::Maker<D, typename detail::DelegateShape<D>::Sig>::Empty();
    return empty;
}

template <class D>
D DelegateFactory::Create(std::shared_ptr<ZLua::LuaFunction> fn, std::shared_ptr<ZLua::LuaTable> self, bool withSelf) {
    using Sig = typename detail::DelegateShape<D>::Sig;
    using M = detail::Maker<D, Sig>;
    if (!fn || fn->Reference() <= 0) return Empty<D>();
    auto bridge = std::make_shared<DelegateBridge<Sig>>(std::move(fn), withSelf ? std::move(self) : nullptr, withSelf);
    return M::Over(bridge, withSelf);
}

template <class D>
ZLua::LuaDelegate* DelegateFactory::BridgeOf(const D& d, std::size_t entry) {
    if constexpr (detail::DelegateShape<D>::kIdentity) {
        const auto& list = d.InvocationList();
        if (entry >= list.size()) return nullptr;
        const auto& e = list[entry];
        if (!e.keepAlive || e.identity.TargetType() != &typeid(ZLua::LuaDelegate)) return nullptr;
        return static_cast<ZLua::LuaDelegate*>(e.keepAlive.get());
    } else {
        (void)d;
        (void)entry;
        return nullptr;
    }
}

// The removed entry's bridge gives its references back when its last delegate is gone (another
// subscription of the same function may still use them), not at the removal itself.
template <class D>
D DelegateFactory::SubtractDelegate(const D& d, const std::shared_ptr<ZLua::LuaFunction>& fn) {
    static_assert(detail::DelegateShape<D>::kIdentity, "only delegates with an invocation list can lose an entry");
    if (!fn || fn->Reference() <= 0) return d;
    for (std::size_t i = 0; i < d.Count(); ++i) {
        ZLua::LuaDelegate* bridge = BridgeOf(d, i);
        if (bridge && bridge->Function() && bridge->Function()->Reference() > 0 && ZLua::LuaRef::Same(bridge->Function().get(), fn.get()))
            return D(d.WithoutEntry(i));
    }
    return d;
}

template <class D>
D DelegateFactory::SubtractDelegate(const D& d, const D& e) {
    static_assert(detail::DelegateShape<D>::kIdentity, "only delegates with an invocation list can lose an entry");
    ZLua::LuaDelegate* target = e.Count() > 0 ? BridgeOf(e, e.Count() - 1) : nullptr;
    if (!target || target->IsNone()) return D(Zemble::Delegate<typename detail::DelegateShape<D>::Sig>::Remove(d, e));
    for (std::size_t i = 0; i < d.Count(); ++i) {
        ZLua::LuaDelegate* bridge = BridgeOf(d, i);
        if (bridge && bridge->Equals(*target)) return D(d.WithoutEntry(i));
    }
    return d;
}

} // namespace Takrel
