/*
 * Collects registered fields by walking from a component type up through its bases.
 */
#include "framework/core/TypeExtensions.h"

#include <algorithm>

namespace Takrel {

std::vector<TypeExtensions::FieldInfo> TypeExtensions::GetFieldInfosIncludingBaseClasses(const Zemble::ComponentType& type) {
    std::vector<FieldInfo> fields;
    // The starting type counts even without a base; above it, a baseless type ends the walk.
    for (const Zemble::ComponentType* current = &type; current && (current == &type || current->base()); current = current->base()) {
        for (const Zemble::ComponentField& field : current->fields()) {
            // Comparing the declaring type too keeps a base's field that shares its name with a
            // derived one.
            bool known = std::any_of(fields.begin(), fields.end(), [&](const FieldInfo& f) {
                return f.declaringType == current && f.field->name == field.name;
            });
            if (!known) fields.push_back(FieldInfo{&field, current});
        }
    }
    return fields;
}

} // namespace Takrel
