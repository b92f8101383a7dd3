#pragma once
// Developer hot update: finds the Lua files under the project's "Game/Lua" changed since the
// last look and hands their module names ("a.b") to the scripts' "ExecuteHotUpdate".
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

class DeveloperHotupdate {
public:
    static std::string luaDir();
    static void StartHotupdate();
    // Appends the module names ("a/b") of the changed files.
    static void GetNeedUpdateList(std::vector<std::string>& list);
    // Appends the full paths of the changed ".lua" files below entry, recording their times.
    static void GetAllLuaFiles(const std::filesystem::path& entry, std::vector<std::string>& list);
    static void CacheAllFileModifyTime();

    static std::map<std::string, int64_t>& fileTimes() { return fileTimes_; }

private:
    static inline std::map<std::string, int64_t> fileTimes_;
};
