#pragma once
// Remembers when each Lua file that the script host reads from a local developer folder was
// last written, keyed by its full path, as a file time (100-ns ticks since 1601-01-01 UTC).
// The folder is the project's "Game/Lua" with the local-Lua option, or the persistent "Lua"
// folder (unpacked bundles) with the device-debug option, which wins.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "framework/core/Singleton.h"

class RuntimeReconnect : public Takrel::Singleton<RuntimeReconnect> {
public:
    void ResolveLuaRoot();
    std::string GetLuaFilePath(const std::string& moduleName) const;
    void RecordLuaFileTime(const std::string& moduleName);

    const std::string& luaRoot() const { return luaRoot_; }
    const std::map<std::string, int64_t>& fileTimes() const { return fileTimes_; }
    void ResetForTests();

    // A file's last-write time as 100-ns ticks since 1601-01-01 UTC; 0 when it cannot be read.
    static int64_t FileTime(const std::filesystem::path& path);

private:
    std::string luaRoot_;
    std::map<std::string, int64_t> fileTimes_;
};
