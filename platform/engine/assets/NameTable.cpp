/*
 * Gives each new name the next position in names_ as its id and maps ids back, both under one
 * mutex.
 */
#include "platform/engine/assets/NameTable.h"

namespace Zemble {

int NameTable::Intern(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    int id = int(names_.size());
    names_.emplace_back(name);
    ids_.emplace(std::string(name), id);
    return id;
}

std::string NameTable::NameOf(int id) const {
    std::lock_guard lock(mutex_);
    // Zero, negative and unknown ids give an empty string.
    if (id <= 0 || size_t(id) >= names_.size()) return {};
    return names_[size_t(id)];
}

} // namespace Zemble
