#pragma once
// A shader property named by its interned id or by its name: every property call takes one,
// so callers pass either. Names are interned process-wide on first use.
#include <string>
#include <string_view>

namespace Zemble {

struct PropertyId {
    int id = 0;

    PropertyId(int value) : id(value) {}
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    static int Intern(std::string_view name);
    // The name of an id ("" if it was never handed out).
    static std::string NameOf(int id);
    operator int() const { return id; }
};

} // namespace Zemble
