#pragma once
// Interns names to small positive numbers, process-wide per table, with the reverse lookup
// the frame log prints. Used for shader property ids and shader tag ids.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zemble {

class NameTable {
public:
    // The number of a name, made on first use (never 0).
    int Intern(std::string_view name);
    // The name of a number, or "" when it was never handed out.
    std::string NameOf(int id) const;

private:
    // Looked up by view: a name is copied only when it is new.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    mutable std::mutex mutex_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> ids_;
    std::vector<std::string> names_{std::string()};
};

} // namespace Zemble
