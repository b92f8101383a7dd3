#pragma once
// The crash-report service's agent. On this platform there is no service behind it: the agent
// logs each call ("[VorpaAgent] ...") and records it, so that start-up can be checked.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Zemble {

class VorpaAgent {
public:
    static void ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                              int64_t delay);
    static void InitWithAppId(const std::string& appId);
    static void EnableExceptionHandler();
    static void SetUserId(const std::string& userId);
    static void SetScene(int32_t sceneId);

    // Each call as its log text, oldest first.
    static std::vector<std::string> Calls();
    static void ClearCalls();

private:
    static void Record(std::string text);
    static inline std::mutex mutex_;
    static inline std::vector<std::string> calls_;
};

} // namespace Zemble
