#include "devtools/RuntimeReconnect.h"

#include <chrono>

#include "devtools/RuntimeGUIMgr.h"
#include "platform/engine/base/Format.h"
#include "platform/engine/core/Application.h"
#include "platform/lua/LuaFileLoader.h"

namespace fs = std::filesystem;

int64_t RuntimeReconnect::FileTime(const fs::path& path) {
    std::error_code ec;
    auto written = fs::last_write_time(path, ec);
    if (ec) return 0;
    auto system = std::chrono::file_clock::to_sys(written);
    auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
        system.time_since_epoch());
    constexpr int64_t kUnixEpochIn1601Ticks = 116444736000000000LL;
    return ticks.count() + kUnixEpochIn1601Ticks;
}

void RuntimeReconnect::ResolveLuaRoot() {
    auto& gui = RuntimeGUIMgr::Instance();
    if (!gui.IsGUIOpening()) return;
    if (gui.IsUseLocalLuaFile()) luaRoot_ = Zemble::Format("{0}/Game/Lua", RuntimeGUIMgr::GetDataPath());
    if (gui.IsDebugLuaAB()) luaRoot_ = Zemble::Format("{0}/Lua", Zemble::Application::persistentDataPath());
}

std::string RuntimeReconnect::GetLuaFilePath(const std::string& moduleName) const {
    if (luaRoot_.empty()) return {};
    // The loader hands over "a.b" or "a/b.lua"; both name the file a/b.lua.
    return Zemble::Format("{0}/{1}", luaRoot_, ZLua::LuaFileLoader::NormalizeName(moduleName));
}

void RuntimeReconnect::RecordLuaFileTime(const std::string& moduleName) {
    ResolveLuaRoot();
    std::string path = GetLuaFilePath(moduleName);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return;
    fileTimes_[fs::absolute(path, ec).lexically_normal().string()] = FileTime(path);
}

void RuntimeReconnect::ResetForTests() {
    luaRoot_.clear();
    fileTimes_.clear();
}
