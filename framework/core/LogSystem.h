#pragma once
// The process-wide logging hub: one destination, the module loggers by name, and a set of
// switches (LogActType bits) that callers consult for optional detail logging.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/LogDestination.h"
#include "framework/core/Logger.h"

namespace Takrel {

enum class LogActType : std::int32_t {
    PrefabReferenceCount = 0,
    AssetBundleReferenceCount = 1,
    LoadAsset = 2,
    LoadIndependAssetBundle = 3,
    LoadDependAssetBundel = 4,
    UnloadAssetBundle = 5,
    LoadAssetBundleFromCache = 6,
    LoadAssetBundleComplete = 7,
    AsyncLoadPrefab = 8,
    AsyncLoadPrefabComplete = 9,
};

class LogSystem {
public:
    // The logger of that module, made on first request; names compare case-sensitively.
    // Loggers live until the process ends. Safe from any thread.
    static Logger& GetLogger(std::string_view moduleName);

    static void AddAppender(std::shared_ptr<ILogAppender> appender);
    static bool RemoveAppender(const std::shared_ptr<ILogAppender>& appender);
    static void ClearAppenders();

    static LogDestination& Destination();

    // Bit numbers are taken modulo 32.
    static void SetLogAct(LogActType type, bool on);
    static bool IsLogAct(LogActType type);
    static void UnActAllLog();
};

} // namespace Takrel
