#pragma once
// The kind of a UI variable: which of its value slots is its value.
#include <cstdint>
#include <string>

namespace Takrel {

enum class UIVariableType : std::int32_t {
    Boolean = 0,
    Integer = 1,
    Float = 2,
    String = 3,
    Asset = 4,
};

// "Boolean", "Integer", ...; the number for a kind outside 0..4.
std::string UIVariableTypeName(UIVariableType type);

} // namespace Takrel
