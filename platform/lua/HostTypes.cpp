/*
 * Keeps one process-wide table that hands out type ids in order of first request and stores a
 * readable name for each. An id is the position of its name in the list, so both containers grow
 * together under the one mutex that each public call takes. Entries are not removed, which keeps
 * an id valid once given.
 */
#include "platform/lua/HostTypes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace ZLua {

namespace {
struct Table {
    std::mutex mutex;
    std::unordered_map<std::type_index, TypeId> ids;
    std::deque<std::string> names; // deque: references stay valid while it grows
};
Table& table() {
    static Table t;
    return t;
}

// Turns "Takrel::AssetID" into "Takrel.AssetID"; if demangling fails, the raw type name goes
// through the same replacement.
std::string Demangle(const std::type_info& info) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && text) ? text.get() : info.name();
    // Host names read with '.' between namespaces, as in the scripts' error texts.
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}
} // namespace

TypeId HostTypes::Allocate(const std::type_info& info) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    // With two names stored, a new type gets id 2; for a known type emplace changes nothing and
    // the existing id is returned.
    auto [it, added] = t.ids.emplace(std::type_index(info), static_cast<TypeId>(t.names.size()));
    if (added) t.names.push_back(Demangle(info));
    return it->second;
}

TypeId HostTypes::Find(const std::type_info& info) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(std::type_index(info));
    return it == t.ids.end() ? -1 : it->second;
}

const std::string& HostTypes::DisplayName(TypeId id) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    // Static because the caller receives a reference that must outlive this call.
    static const std::string unknown = "unknown";
    if (id < 0 || id >= static_cast<TypeId>(t.names.size())) return unknown;
    return t.names[static_cast<size_t>(id)];
}

void HostTypes::SetDisplayName(TypeId id, std::string name) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    if (id >= 0 && id < static_cast<TypeId>(t.names.size())) t.names[static_cast<size_t>(id)] = std::move(name);
}

int HostTypes::Count() {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    return static_cast<int>(t.names.size());
}

} // namespace ZLua
