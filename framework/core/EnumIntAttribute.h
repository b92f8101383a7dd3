#pragma once
// One labelled value offered to an integer field in the editor; a field carries several.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/engine/core/PropertyAttribute.h"

namespace Takrel {

class EnumIntAttribute : public Zemble::PropertyAttribute {
public:
    EnumIntAttribute(std::string label, std::int32_t value) : label(std::move(label)), value(value) {}

    const std::string& Label() const { return label; }
    std::int32_t Value() const { return value; }

private:
    std::string label;
    std::int32_t value;
};

} // namespace Takrel
