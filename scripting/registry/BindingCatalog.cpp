#include "scripting/registry/BindingCatalog.h"

#include <map>

namespace Takrel {

namespace {
std::map<std::string, BindingCatalog::RegisterFn, std::less<>>& entries() {
    static std::map<std::string, BindingCatalog::RegisterFn, std::less<>> map;
    return map;
}
} // namespace

bool BindingCatalog::Add(std::string_view wrapName, RegisterFn fn) {
    entries()[std::string(wrapName)] = fn;
    return true;
}

void BindingCatalog::Remove(std::string_view wrapName) {
    auto it = entries().find(wrapName);
    if (it != entries().end()) entries().erase(it);
}

BindingCatalog::RegisterFn BindingCatalog::Find(std::string_view wrapName) {
    auto it = entries().find(wrapName);
    return it == entries().end() ? nullptr : it->second;
}

} // namespace Takrel
