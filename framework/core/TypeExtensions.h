#pragma once
// Type questions the serialisation code asks. C++ has no run-time reflection: value-type
// questions are compile-time traits, and field questions go to the component registry's
// registered fields.
#include <type_traits>
#include <vector>

#include "platform/engine/core/ComponentRegistry.h"

namespace Takrel {

class TypeExtensions {
public:
    // A value type that is neither a primitive nor an enumeration: a plain (non-polymorphic)
    // class or union. Pointers, handles' targets with virtual functions, numbers and
    // enumerations are not.
    template <class T>
    static constexpr bool IsStruct() {
        using U = std::remove_cv_t<T>;
        return (std::is_class_v<U> || std::is_union_v<U>) && !std::is_polymorphic_v<U>;
    }

    struct FieldInfo {
        const Zemble::ComponentField* field = nullptr;
        const Zemble::ComponentType* declaringType = nullptr;
    };

    // The type's own registered fields, then those of each base type, nearest first, up to
    // but not including the root type (the one without a base). A field is listed once per
    // name and declaring type.
    static std::vector<FieldInfo> GetFieldInfosIncludingBaseClasses(const Zemble::ComponentType& type);
};

} // namespace Takrel
