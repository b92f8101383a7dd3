#pragma once
// The file loader: every `require` of the scripts and every file the host runs asks the one
// installed loader for the file's bytes. A derived loader (scripts from asset bundles) overrides
// ReadFile; the base reads files from its search paths.
#include <optional>
#include <string>
#include <vector>

namespace ZLua {

class LuaFileLoader {
public:
    // A new loader becomes the installed one.
    LuaFileLoader();
    virtual ~LuaFileLoader();
    LuaFileLoader(const LuaFileLoader&) = delete;
    LuaFileLoader& operator=(const LuaFileLoader&) = delete;

    // The installed loader; a plain base loader is made on first use when none was installed.
    static LuaFileLoader& Instance();

    // A folder ("scripts") or a pattern with '?' ("scripts/?.lua"); the first added is searched first.
    void AddSearchPath(const std::string& path);
    void RemoveSearchPath(const std::string& path);
    const std::vector<std::string>& SearchPaths() const { return searchPaths_; }

    // Zip mode: scripts come from packed bundles rather than loose files (derived loaders read it).
    void SetZipMode(bool zip) { zipMode_ = zip; }
    bool ZipMode() const { return zipMode_; }

    // The path of a file in the search paths ("" when missing). "a.b" and "a/b.lua" both name a/b.lua.
    std::string FindFile(const std::string& fileName) const;
    // The file's bytes, or nothing when it is missing.
    virtual std::optional<std::string> ReadFile(const std::string& fileName);

    // "a.b" → "a/b.lua"; "a/b.lua" stays.
    static std::string NormalizeName(const std::string& fileName);

private:
    std::vector<std::string> searchPaths_;
    bool zipMode_ = false;
};

} // namespace ZLua
