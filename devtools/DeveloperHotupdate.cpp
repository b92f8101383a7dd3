/*
 * Detects changed Lua scripts by comparing file times with those of the previous scan and passes
 * their module names to a Lua function while the game runs. The scan both reports and records, so
 * one shared time table decides what counts as changed for whoever asks next.
 * CacheAllFileModifyTime fills that table beforehand; without it the first update would report all
 * the scripts it finds.
 */
#include "devtools/DeveloperHotupdate.h"

#include <chrono>

#include "boot/GameRoot.h"
#include "devtools/RuntimeReconnect.h"
#include "platform/engine/base/Debug.h"
#include "platform/engine/core/Application.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"

namespace fs = std::filesystem;
using Zemble::Debug;

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string DeveloperHotupdate::luaDir() { return Zemble::Application::dataPath() + "/Game/Lua"; }

void DeveloperHotupdate::GetAllLuaFiles(const fs::path& entry, std::vector<std::string>& list) {
    std::error_code ec;
    if (!fs::is_directory(entry, ec)) return;
    for (const auto& child : fs::directory_iterator(entry, ec)) {
        if (child.is_directory(ec)) {
            GetAllLuaFiles(child.path(), list);
            continue;
        }
        if (child.path().extension() != ".lua") continue;
        std::string full = child.path().string();
        int64_t time = RuntimeReconnect::FileTime(child.path());
        auto known = fileTimes_.find(full);
        // A file is listed when it is new to the table or its time differs in either direction, so
        // restoring an older copy counts as a change too. The time is recorded at once, and a
        // second scan without edits lists nothing.
        if (known == fileTimes_.end() || known->second != time) {
            list.push_back(full);
            fileTimes_[full] = time;
        }
    }
}

// Turns full paths into names relative to luaDir(): a changed "a/b.lua" below that folder is
// appended as "a/b".
void DeveloperHotupdate::GetNeedUpdateList(std::vector<std::string>& list) {
    std::vector<std::string> files;
    GetAllLuaFiles(luaDir(), files);
    // Separators are made "/" on both sides first, so that the prefix comes off whichever
    // separator the file system reports.
    std::string prefix = luaDir();
    ReplaceAll(prefix, "\\", "/");
    prefix += "/";
    for (std::string path : files) {
        ReplaceAll(path, "\\", "/");
        if (path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
        ReplaceAll(path, ".lua", "");
        list.push_back(path);
    }
}

void DeveloperHotupdate::CacheAllFileModifyTime() {
    auto start = std::chrono::steady_clock::now();
    std::vector<std::string> ignored;
    GetAllLuaFiles(luaDir(), ignored);
    // Whole seconds are logged, so a scan of 0.9 s shows as 0.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
    Debug::Log("[CacheAllFileModifyTime] cost time:" + std::to_string(seconds));
}

void DeveloperHotupdate::StartHotupdate() {
    if (!Zemble::Application::isPlaying()) return;
    GameRoot* root = GameRoot::Instance();
    if (!root || !root->LuaState()) return;
    Debug::Log("Start Hotupdate");
    std::vector<std::string> modules;
    GetNeedUpdateList(modules);
    // No changed files and a missing Lua function both leave this null and end in the same
    // "Hotupdate Fail" line.
    auto function = modules.empty() ? nullptr : root->LuaState()->GetFunction("ExecuteHotUpdate", false);
    if (!function) {
        Debug::Log("Hotupdate Fail");
        return;
    }
    try {
        for (std::string module : modules) {
            ReplaceAll(module, "/", ".");
            function->Call(module);
        }
    } catch (const ZLua::LuaException&) {
        Debug::LogError("Hotupdate Error");
        // The first Lua error ends the loop, so later modules are not passed on, and the caller
        // receives the exception.
        throw;
    }
    Debug::Log("Hotupdate Succ");
}
