#pragma once
// Display labels for the editor: of one enumeration member, or (made without a label) the
// mark of a field shown as a drop-down of its enumeration's member labels. The running game
// does not read them; EnumLabels keeps them per enumeration type for tools.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/PropertyAttribute.h"

namespace Takrel {

class EnumLabelAttribute : public Zemble::PropertyAttribute {
public:
    EnumLabelAttribute() = default;
    explicit EnumLabelAttribute(std::string label) : label(std::move(label)) {}
    EnumLabelAttribute(std::string label, std::vector<std::int32_t> enumOrder)
        : label(std::move(label)), enumOrder(std::move(enumOrder)) {}

    // std::nullopt when made without a label (the field marker).
    const std::optional<std::string>& Label() const { return label; }
    // Never null: empty unless given.
    const std::vector<std::int32_t>& EnumOrder() const { return enumOrder; }

private:
    std::optional<std::string> label;
    std::vector<std::int32_t> enumOrder;
};

} // namespace Takrel
