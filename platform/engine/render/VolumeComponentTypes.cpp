/*
 * Keeps one process-wide list of volume component types, created on first use and searched
 * linearly by name or type id; an unknown key gives null.
 */
#include "platform/engine/render/VolumeComponentTypes.h"

#include <deque>

namespace Zemble {

namespace {
// A deque keeps the types where they are as more register.
std::deque<VolumeComponentTypes::Type>& Types() {
    static std::deque<VolumeComponentTypes::Type> types;
    return types;
}
} // namespace

// Registering a name again overwrites its entry in place, so references returned earlier stay
// valid and show the new type.
const VolumeComponentTypes::Type& VolumeComponentTypes::Add(Type type) {
    for (Type& existing : Types())
        if (existing.name == type.name) return existing = std::move(type);
    Types().push_back(std::move(type));
    return Types().back();
}

const VolumeComponentTypes::Type* VolumeComponentTypes::Find(std::string_view name) {
    for (const Type& type : Types())
        if (type.name == name) return &type;
    return nullptr;
}

const VolumeComponentTypes::Type* VolumeComponentTypes::FindById(size_t typeId) {
    for (const Type& type : Types())
        if (type.typeId == typeId) return &type;
    return nullptr;
}

} // namespace Zemble
