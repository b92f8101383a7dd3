/*
 * Keeps editor labels in three process-wide tables, keyed by C++ type, by enumeration name and by
 * field name. The describing calls replace an entry whole, and the reading calls return copies, so
 * a result stays valid after the shared mutex is released. The type table and the name table are
 * independent: describing a type does not make it readable by name.
 */
#include "framework/core/EnumLabels.h"

#include <initializer_list>

namespace Takrel {

namespace {
using Members = std::vector<std::pair<std::int64_t, EnumLabelAttribute>>;

// Numbers the labels from 0 in list order, so "Shuffle Pick" in the first table below gets 1 and
// "Shuffle Loop" gets 4. Reordering a list therefore changes which value a label belongs to.
Members Labelled(std::initializer_list<const char*> labels) {
    Members members;
    std::int64_t value = 0;
    for (const char* label : labels) members.emplace_back(value++, EnumLabelAttribute(label));
    return members;
}

struct Tables {
    std::mutex mutex;
    std::map<std::type_index, Members> enums;
    std::map<std::string, Members> named;
    std::map<std::string, std::vector<EnumIntAttribute>> fields;

    // The labels the framework's settings and components carry in the editor.
    Tables() {
        named["AudioItem.AudioPlayMode"] =
            Labelled({"Sequence Pick", "Shuffle Pick", "Random Pick", "Sequence Loop", "Shuffle Loop"});
        named["AudioGroup.EliminationMode"] = Labelled({"Skip Current Audio", "Stop By Left Time"});
        named["DiagnosticsDockAnchor"] = Labelled({"None", "Top Left", "Top Right", "Bottom Left", "Bottom Right"});
        // Field values are written out because they have gaps (0, 2, 4, 8), which counting up from
        // 0 could not give.
        fields["QualityLevel.antiAliasing"] = {
            {"Disabled", 0}, {"2x Multi Sampling", 2}, {"4x Multi Sampling", 4}, {"8x Multi Sampling", 8}};
        fields["QualityLevel.vSyncCount"] = {{"Don't Sync", 0}, {"Every V Blank", 1}, {"Every Second V Black", 2}};
    }
};
// Built on the first call, which the language makes thread-safe, so callers can lock the mutex
// inside it at once, even during static initialisation.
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
    // A linear search in which the first entry wins if a value was described twice. A member found
    // without a label also gives std::nullopt, just like an unknown type or value.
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

void EnumLabels::DescribeNamed(const std::string& enumName, std::vector<std::pair<std::int64_t, EnumLabelAttribute>> members) {
    std::lock_guard lock(tables().mutex);
    tables().named.insert_or_assign(enumName, std::move(members));
}

std::vector<std::pair<std::int64_t, EnumLabelAttribute>> EnumLabels::MembersNamed(const std::string& enumName) {
    std::lock_guard lock(tables().mutex);
    auto it = tables().named.find(enumName);
    if (it == tables().named.end()) return {};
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
