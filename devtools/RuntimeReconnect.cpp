#include "devtools/RuntimeReconnect.h"

void RuntimeReconnect::RecordLuaFileTime(const std::string& moduleName) {
    std::error_code ec;
    auto time = std::filesystem::last_write_time(moduleName, ec);
    if (!ec) times_[moduleName] = time;
}
