#include "framework/core/EnumLabels.h"

namespace Takrel {

namespace {
struct Tables {
    std::mutex mutex;
    std::map<std::type_index, std::vector<std::pair<std::int64_t, EnumLabelAttribute>>> enums;
    std::map<std::string, std::vector<EnumIntAttribute>> fields;
};
Tables& tables() {
    static Tables t;
    return t;
}
} // namespace

void EnumLabels::DescribeRaw(std::type_index type, std::vector<std::pair<std::int64_t, EnumLabelAttribute>> members) {
    std::lock_guard lock(tables().mutex);
    tables().enums.insert_or_assign(type, std::move(members));
}

std::optional<std::string> EnumLabels::LabelOfRaw(std::type_index type, std::int64_t value) {
    std::lock_guard lock(tables().mutex);
    auto it = tables().enums.find(type);
    if (it == tables().enums.end()) return std::nullopt;
    for (const auto& [member, attribute] : it->second)
        if (member == value) return attribute.Label();
    return std::nullopt;
}

std::vector<std::pair<std::int64_t, EnumLabelAttribute>> EnumLabels::MembersRaw(std::type_index type) {
    std::lock_guard lock(tables().mutex);
    auto it = tables().enums.find(type);
    if (it == tables().enums.end()) return {};
    return it->second;
}

void EnumLabels::DescribeField(const std::string& field, std::vector<EnumIntAttribute> values) {
    std::lock_guard lock(tables().mutex);
    tables().fields.insert_or_assign(field, std::move(values));
}

std::vector<EnumIntAttribute> EnumLabels::FieldValues(const std::string& field) {
    std::lock_guard lock(tables().mutex);
    auto it = tables().fields.find(field);
    if (it == tables().fields.end()) return {};
    return it->second;
}

} // namespace Takrel
