#pragma once
// Where a build without an editor keeps the label attributes: per enumeration type the labels
// of its members, and per integer field ("QualityLevel.antiAliasing") its labelled values.
// The owner of a type describes it once, at start-up or on first use; tools read it back.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/core/EnumIntAttribute.h"
#include "framework/core/EnumLabelAttribute.h"

namespace Takrel {

class EnumLabels {
public:
    template <class E>
    static void Describe(const std::vector<std::pair<E, EnumLabelAttribute>>& members) {
        std::vector<std::pair<std::int64_t, EnumLabelAttribute>> raw;
        for (const auto& [value, attribute] : members) raw.emplace_back(static_cast<std::int64_t>(value), attribute);
        DescribeRaw(typeid(E), std::move(raw));
    }
    // The member's label, or std::nullopt when the type or the member has none.
    template <class E>
    static std::optional<std::string> LabelOf(E value) {
        return LabelOfRaw(typeid(E), static_cast<std::int64_t>(value));
    }
    // The described members in order, as a drop-down lists them.
    template <class E>
    static std::vector<std::pair<E, std::string>> Members() {
        std::vector<std::pair<E, std::string>> result;
        for (const auto& [value, attribute] : MembersRaw(typeid(E)))
            result.emplace_back(static_cast<E>(value), attribute.Label().value_or(std::string()));
        return result;
    }

    // The same by the enumeration's name ("AudioItem.AudioPlayMode"), for tools that know no
    // C++ type. The labelled types of the framework are described from the start.
    static void DescribeNamed(const std::string& enumName, std::vector<std::pair<std::int64_t, EnumLabelAttribute>> members);
    static std::vector<std::pair<std::int64_t, EnumLabelAttribute>> MembersNamed(const std::string& enumName);

    // Labelled values of an integer field ("QualityLevel.antiAliasing").
    static void DescribeField(const std::string& field, std::vector<EnumIntAttribute> values);
    static std::vector<EnumIntAttribute> FieldValues(const std::string& field);

private:
    static void DescribeRaw(std::type_index type, std::vector<std::pair<std::int64_t, EnumLabelAttribute>> members);
    static std::optional<std::string> LabelOfRaw(std::type_index type, std::int64_t value);
    static std::vector<std::pair<std::int64_t, EnumLabelAttribute>> MembersRaw(std::type_index type);
};

} // namespace Takrel
