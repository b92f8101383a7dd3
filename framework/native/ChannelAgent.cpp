#include "framework/native/ChannelAgent.h"

#include <optional>

#include "platform/android/JavaClass.h"

namespace Takrel {

const Zemble::Android::JavaObject& ChannelAgent::GetAgent() {
    if (!agentObject_ || (!agentObject_->IsNull() && !agentObject_->IsValid())) {
        Zemble::Android::JavaClass agentClass(ClassName);
        agentObject_ = std::make_unique<Zemble::Android::JavaObject>(
            agentClass.CallStatic<Zemble::Android::JavaObject>("getInstance"));
    }
    return *agentObject_;
}

std::string ChannelAgent::CallText(const char* method) {
    const auto& agent = GetAgent();
    if (agent.IsNull()) return {};
    return agent.Call<std::optional<std::string>>(method).value_or(std::string());
}

std::string ChannelAgent::GetChannelID() { return CallText("getChannelID"); }
std::string ChannelAgent::GetInitUrl() { return CallText("getInitUrl"); }
std::string ChannelAgent::GetInitData() { return CallText("getInitData"); }

void ChannelAgent::ResetForTests() { agentObject_.reset(); }

} // namespace Takrel
