#pragma once
// Marks a binding-name field with the variable kinds the template editor offers for it (bit k
// = kind k). Nothing checks it at run time.
#include <cstdint>
#include <initializer_list>

#include "framework/ui/binding/UIVariableType.h"

namespace Takrel {

class VariableNameAttribute {
public:
    VariableNameAttribute() : mask(31) {}
    VariableNameAttribute(std::initializer_list<UIVariableType> kinds) : mask(0) {
        for (UIVariableType kind : kinds) mask |= 1 << static_cast<int>(kind);
    }
    bool IsValid(UIVariableType kind) const { return (mask & (1 << static_cast<int>(kind))) != 0; }

    std::int32_t mask;
};

} // namespace Takrel
