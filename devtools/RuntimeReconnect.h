#pragma once
// Least form of the developer's quick reload: it remembers when each plain Lua file was last
// read, so that a reload can tell which files changed since; nothing reloads from it yet.
#include <filesystem>
#include <map>
#include <string>

class RuntimeReconnect {
public:
    // Records the last write time of the module's file (nothing for a module without a file).
    static void RecordLuaFileTime(const std::string& moduleName);
    static const std::map<std::string, std::filesystem::file_time_type>& RecordedTimes() { return times_; }

private:
    static inline std::map<std::string, std::filesystem::file_time_type> times_;
};
