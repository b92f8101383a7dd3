/*
 * Turns each agent call into a line of text that is logged and appended to a shared list. The
 * public setters just format their arguments and hand them to Record, while mutex_ guards the list
 * for appending, copying and clearing.
 */
#include "platform/crashreport/VorpaAgent.h"

#include "platform/engine/base/Debug.h"

namespace Zemble {

void VorpaAgent::Record(std::string text) {
    // Logging comes first because text is moved away below; the stored entry lacks the prefix.
    Debug::Log("[VorpaAgent] " + text);
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(text));
}

void VorpaAgent::ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                               int64_t delay) {
    Record("ConfigDefault(" + channel + ", " + version + ", " + user + ", " + std::to_string(delay) + ")");
}

void VorpaAgent::InitWithAppId(const std::string& appId) { Record("InitWithAppId(" + appId + ")"); }
void VorpaAgent::EnableExceptionHandler() { Record("EnableExceptionHandler()"); }
void VorpaAgent::SetUserId(const std::string& userId) { Record("SetUserId(" + userId + ")"); }
void VorpaAgent::SetScene(int32_t sceneId) { Record("SetScene(" + std::to_string(sceneId) + ")"); }

std::vector<std::string> VorpaAgent::Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

void VorpaAgent::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

} // namespace Zemble
