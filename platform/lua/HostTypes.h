#pragma once
// Process-wide identities of host types: a small dense id per C++ type (used to index the
// per-state class tables without hashing), the display name used in error texts, and the map
// from a run-time type to its id so that a pushed object gets its actual class.
#include <string>
#include <typeindex>
#include <typeinfo>

namespace ZLua {

using TypeId = int;

class HostTypes {
public:
    static TypeId Allocate(const std::type_info& info);
    // The id registered for a run-time type, or -1.
    static TypeId Find(const std::type_info& info);
    // "Takrel.AssetID" once a registration named it; the demangled C++ name until then.
    static const std::string& DisplayName(TypeId id);
    static void SetDisplayName(TypeId id, std::string name);
    static int Count();
};

template <class T>
TypeId TypeIdOf() {
    static const TypeId id = HostTypes::Allocate(typeid(T));
    return id;
}

template <class T>
const std::string& DisplayNameOf() {
    return HostTypes::DisplayName(TypeIdOf<T>());
}

} // namespace ZLua
