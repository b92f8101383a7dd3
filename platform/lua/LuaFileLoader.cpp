/*
 * Finds and reads script files for the one loader currently installed. A requested name is
 * normalized to a .lua path, FindFile tries it against the search patterns in the order they were
 * added, and ReadFile returns the bytes of the first hit. A missing file and a failed read look
 * the same to the caller: both give nothing.
 */
#include "platform/lua/LuaFileLoader.h"
#include "platform/engine/base/RegularFile.h"
#include "platform/engine/base/Errors.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>

namespace ZLua {

namespace {

// A script source larger than this is no script.
constexpr std::uint64_t kMaxSourceBytes = 256u << 20;
LuaFileLoader* installed = nullptr;
std::unique_ptr<LuaFileLoader>& fallback() {
    static std::unique_ptr<LuaFileLoader> loader;
    return loader;
}
} // namespace

LuaFileLoader::LuaFileLoader() { installed = this; }

LuaFileLoader::~LuaFileLoader() {
    // Only the current loader clears the pointer: if B was made after A, destroying A leaves B
    // installed.
    if (installed == this) installed = nullptr;
}

LuaFileLoader& LuaFileLoader::Instance() {
    if (!installed) {
        // The constructor sets installed, so the dereference below is valid once this line has
        // run.
        fallback() = std::make_unique<LuaFileLoader>();
    }
    return *installed;
}

void LuaFileLoader::AddSearchPath(const std::string& path) {
    std::string pattern = path;
    if (pattern.find('?') == std::string::npos) {
        if (!pattern.empty() && pattern.back() != '/') pattern += '/';
        pattern += "?.lua";
    }
    // Patterns are compared after expansion, so adding "scripts" after "scripts/?.lua" changes
    // nothing and the first one keeps its place in the order.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), pattern) == searchPaths_.end()) searchPaths_.push_back(pattern);
}

void LuaFileLoader::RemoveSearchPath(const std::string& path) {
    std::string pattern = path;
    if (pattern.find('?') == std::string::npos) {
        if (!pattern.empty() && pattern.back() != '/') pattern += '/';
        pattern += "?.lua";
    }
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), pattern), searchPaths_.end());
}

std::string LuaFileLoader::NormalizeName(const std::string& fileName) {
    if (fileName.size() > 4 && fileName.compare(fileName.size() - 4, 4, ".lua") == 0) return fileName;
    std::string name = fileName;
    std::replace(name.begin(), name.end(), '.', '/');
    return name + ".lua";
}

std::string LuaFileLoader::FindFile(const std::string& fileName) const {
    if (fileName.empty()) return {};
    std::string name = NormalizeName(fileName);
    std::error_code ec;
    if (std::filesystem::path(name).is_absolute()) {
        return std::filesystem::is_regular_file(name, ec) ? name : std::string();
    }
    // The pattern brings its own extension, so .lua is cut off again: "a.b" becomes "a/b.lua",
    // then the stem "a/b", and "scripts/?.lua" yields "scripts/a/b.lua".
    std::string stem = name.substr(0, name.size() - 4);
    for (const auto& pattern : searchPaths_) {
        std::string candidate = pattern;
        size_t q = candidate.find('?');
        candidate.replace(q, 1, stem);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::optional<std::string> LuaFileLoader::ReadFile(const std::string& fileName) {
    std::string path = FindFile(fileName);
    if (path.empty()) return std::nullopt;
    try {
        return Zemble::RegularFile::ReadText(path, kMaxSourceBytes);
    } catch (const Zemble::IOException&) {
        return std::nullopt;
    }
}

} // namespace ZLua
