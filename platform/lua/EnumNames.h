#pragma once
// Value names for an enum type that crosses to Lua without a Lua table of its own: a binding
// that knows the enum names its values, so tostring shows the name where there is one (other
// numbers, combinations of flags for instance, still show as numbers). The values stay values
// of the enum type; no table is placed in any module.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/lua/HostObjects.h"
#include "platform/lua/LuaState.h"

namespace ZLua {

class EnumNames {
public:
    using Entry = std::pair<int64_t, const char*>;

    template <class E>
    static void Name(LuaState& state, std::initializer_list<Entry> names) {
        static_assert(std::is_enum_v<E>);
        NameValues(state, HostObjects::ClassOf<E>(state), names);
    }

private:
    // A value that has a name already keeps it.
    static void NameValues(LuaState& state, ClassInfo& cls, std::initializer_list<Entry> names);
};

} // namespace ZLua
